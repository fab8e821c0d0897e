#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/authentication/authentication_event.h"
#include "app/blocs/authentication/authentication_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The account itself: whether a session is stored, whether an account exists, password and
// institute sign-in, password reset, disabling and logout. App-wide, made once by the root view.
class AuthenticationBloc : public engine::Bloc<AuthenticationEvent, AuthenticationState> {
 public:
  explicit AuthenticationBloc(NetworkHelper network);

 private:
  // Stores the signed-in record and runs what follows every password sign-in.
  engine::Future<void> startSession(models::SignInData user);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::AuthenticationEvent, app::AuthenticationState);
ENGINE_BLOC_PROVIDER_EXTERN(app::AuthenticationBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::AuthenticationBloc);
