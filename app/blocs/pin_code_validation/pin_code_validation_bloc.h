#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/pin_code_validation/pin_code_validation_event.h"
#include "app/blocs/pin_code_validation/pin_code_validation_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide check that the back-end delivers to a postal code, shared by the delivery forms.
// Every check passes through PinCodeValidating, so a repeated outcome still reaches the form.
class PinCodeValidationBloc : public engine::Bloc<PinCodeValidationEvent, PinCodeValidationState> {
 public:
  explicit PinCodeValidationBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadVerifyPinCode(VerifyPinCode event, engine::Emitter<PinCodeValidationState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PinCodeValidationEvent, app::PinCodeValidationState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PinCodeValidationBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PinCodeValidationBloc);
