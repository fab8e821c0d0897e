#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/otp_authentication/otp_authentication_event.h"
#include "app/blocs/otp_authentication/otp_authentication_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Every one-time-password exchange: sign-in and sign-up by code, resending it, confirming a
// changed phone number, and the institute variant. App-wide, made once by the root view.
class OtpAuthenticationBloc : public engine::Bloc<OtpAuthenticationEvent, OtpAuthenticationState> {
 public:
  explicit OtpAuthenticationBloc(NetworkHelper network);

 private:
  // Stores a complete account's session, writes its login record and runs the checks.
  engine::Future<void> startSession(models::SignInData user);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::OtpAuthenticationEvent, app::OtpAuthenticationState);
ENGINE_BLOC_PROVIDER_EXTERN(app::OtpAuthenticationBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::OtpAuthenticationBloc);
