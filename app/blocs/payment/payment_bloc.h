#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/payment/payment_event.h"
#include "app/blocs/payment/payment_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The back-end work of paying for one request: the purchase record, the delivery address, the
// gateway order, coupons, referral credits and free enrolment. The payment sheet and the
// checkout each make their own and close it with themselves.
class PaymentBloc : public engine::Bloc<PaymentEvent, PaymentState> {
 public:
  explicit PaymentBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PaymentEvent, app::PaymentState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PaymentBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PaymentBloc);
