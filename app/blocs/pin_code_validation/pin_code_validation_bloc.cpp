/*
 * Asks the back-end about one postal code and turns the reply into a state. The code is sent as it
 * came, with no check of its form beforehand.
 */
#include "app/blocs/pin_code_validation/pin_code_validation_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/buying/verify_pin_code_response.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

PinCodeValidationBloc::PinCodeValidationBloc(NetworkHelper network)
    : Bloc(PinCodeValidationInitial{}), network_(std::move(network)) {
  on<VerifyPinCode>(
      [this](VerifyPinCode event, Emitter<PinCodeValidationState>& emit) { return _loadVerifyPinCode(std::move(event), emit); });
}

// Separates a refusal from a failed check: a reply with any status but 200 means InvalidPinCode,
// while an exception means PinCodeValidationError and says nothing about the code itself.
Future<void> PinCodeValidationBloc::_loadVerifyPinCode(VerifyPinCode event, Emitter<PinCodeValidationState>& emit) {
  emit(PinCodeValidating{});
  try {
    // A pinCode of "560001" becomes {"pincode": "560001"}.
    models::Json queries{{"pincode", event.pinCode}};
    auto reply = co_await network_.verifyPinCode(std::move(queries));
    if (reply.status == 200)
      emit(PinCodeVerified{});
    else
      emit(InvalidPinCode{});
  } catch (...) {
    emit(PinCodeValidationError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::PinCodeValidationEvent, app::PinCodeValidationState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PinCodeValidationBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PinCodeValidationBloc);
