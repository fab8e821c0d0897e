#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/qr_code_payment/qr_code_payment_event.h"
#include "app/blocs/qr_code_payment/qr_code_payment_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide QR payment: creates a payment QR code for a request and polls whether it was
// paid. Never closed; each QR screen starts over with a new CreateQRPaymentEvent.
class QRCodePaymentBloc : public engine::Bloc<QRCodePaymentEvent, QRCodePaymentState> {
 public:
  explicit QRCodePaymentBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::QRCodePaymentEvent, app::QRCodePaymentState);
ENGINE_BLOC_PROVIDER_EXTERN(app::QRCodePaymentBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::QRCodePaymentBloc);
