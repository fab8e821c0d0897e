/*
 * Creates a QR code for a payment and answers polls on whether it was paid. Creation reads stored
 * fields, saves the delivery address if there is one and then requests the code; a failure at any
 * step ends in the error state. A poll instead reports success or pending, together with the code
 * it asked about. The bloc keeps no timer: polls and the end of the waiting time reach it as
 * events.
 */
#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"

#include "app/api/network_exceptions.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/payment_fields.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

QRCodePaymentBloc::QRCodePaymentBloc(NetworkHelper network) : Bloc(QRCodePaymentInitialState{}), network_(std::move(network)) {
  on<CreateQRPaymentEvent>([this](CreateQRPaymentEvent event, Emitter<QRCodePaymentState>& emit) -> Future<void> {
    emit(QRCodePaymentLoadingState{});
    try {
      const auto stored = co_await PaymentFields::readStored();
      std::string addressId;
      const Json& address = event.address.json();
      // Anything but a non-empty object skips the save, and the code is requested with addressId
      // left empty.
      if (address.is_object() && !address.empty()) {
        auto saved = co_await network_.savePaymentAddress(address);
        // The id is only good when the save was accepted: a refused one fails the payment.
        if (saved.status != 200) throw CustomException(saved.message);
        // The id arrives as a number and is sent as text, so 57 becomes "57".
        addressId = std::to_string(saved.data);
      }
      auto qr = co_await network_.createQRPayment(PaymentFields::qrBody(event.request, stored, addressId));
      emit(QRCodePaymentCreatedState{std::move(qr)});
    } catch (...) {
      emit(QRCodePaymentErrorState{errorText(std::current_exception())});
    }
  });

  on<CheckQRPaymentPaymentEvent>([this](CheckQRPaymentPaymentEvent event, Emitter<QRCodePaymentState>& emit) -> Future<void> {
    try {
      // A poll emits no loading state, only its result.
      Json query{{"qrCodeId", event.qrCodeId}};
      const bool paid = co_await network_.checkQRCodePaymentStatus(std::move(query));
      if (paid)
        emit(QRCodePaymentSuccessfullState{event.qrCodeId});
      else
        emit(QRCodePaymentPendingState{event.qrCodeId, std::nullopt});
    } catch (...) {
      // The payment may still arrive: the next poll asks again, until the time is over.
      const std::string text = errorText(std::current_exception());
      dLog(std::string("checkQRCodePaymentStatus - ") + text);
      emit(QRCodePaymentPendingState{event.qrCodeId, text});
    }
  });

  on<QRPaymentTimeOverEvent>([](QRPaymentTimeOverEvent, Emitter<QRCodePaymentState>& emit) -> Future<void> {
    // Only announces the end; this handler does not itself cancel a poll still running.
    emit(QRCodePaymentTimeOver{});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::QRCodePaymentEvent, app::QRCodePaymentState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::QRCodePaymentBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::QRCodePaymentBloc);
