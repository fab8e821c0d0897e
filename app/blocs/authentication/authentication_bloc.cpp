/*
 * Handles sign-in, sign-out, password reset and the other account events, each in a coroutine that
 * turns its outcome into a state. Handlers that call the back-end emit Authenticating first and
 * catch their failures, so an error ends as a state too. Both sign-ins pass through startSession
 * before they report success. A password reset takes three events, to request the code, verify it
 * and set the password; the handlers keep nothing between them, so each event brings the address,
 * and the code once there is one, again.
 */
#include "app/blocs/authentication/authentication_bloc.h"

#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/session_rules.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"

namespace app {

namespace {

using engine::Future;
using models::Json;
using Emit = engine::Emitter<AuthenticationState>;

// Call it only inside a catch block: elsewhere current_exception() is null and there is no error
// to put into words.
AuthenticationFailed failed() { return AuthenticationFailed{errorText(std::current_exception())}; }

}  // namespace

AuthenticationBloc::AuthenticationBloc(NetworkHelper network) : Bloc(AuthenticationIdle{}), network_(std::move(network)) {
  on<LoginUser>([this](LoginUser event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json body = Json::object();
      body["email"] = trimmed(event.email);
      body["password"] = trimmed(event.password);
      // Read inside the try, so a token that cannot be read fails the sign-in before any request
      // is sent.
      body["devicetoken"] = co_await storage::LocalRepo().getFirebaseToken();
      body["mydeviceid"] = storage::Utility().getDeviceId();
      auto user = co_await network_.userLogin(std::move(body));
      // The session is stored before success is emitted, so a screen that reacts to
      // AuthenticationSuccess already finds the user's record. startSession gets its own copy,
      // which leaves `user` free to be moved into the state.
      co_await startSession(user);
      emit(AuthenticationSuccess{std::move(user)});
    } catch (...) {
      emit(failed());
    }
  });

  // Looks only at the device: it makes no request and emits no Authenticating, just one answer.
  on<IsUserLoggedIn>([](IsUserLoggedIn, Emit& emit) -> Future<void> {
    bool stored = false;
    try {
      stored = (co_await storage::LocalRepo().getUserData()).has_value();
    } catch (...) {
      // A stored record that no longer reads is no session.
    }
    emit(UserLoggedIn{stored});
  });

  on<LogoutUser>([](LogoutUser event, Emit& emit) -> Future<void> {
    // The signed-out screens open only once the session is gone from the store: a student who
    // signs in again at once must not have the new session cleared under them.
    try {
      // A failed logout is logged and still ends in UserLoggedOut, so the student is not held on
      // the signed-in screens.
      co_await SessionRules::logOut(event.context);
    } catch (...) {
      dLog("LogoutUser - logout failed");
    }
    emit(UserLoggedOut{});
  });

  on<CreateAccount>([](CreateAccount, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    emit(AuthenticationFailed{"Some error occured"});
    // Nothing is awaited here, so this co_return is what makes the lambda a coroutine and gives it
    // a future to return.
    co_return;
  });

  // First step of the reset. The reply's content is not looked at: a call that does not throw
  // counts as a code sent.
  on<RequestOTPForPasswordReset>([this](RequestOTPForPasswordReset event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json queries = Json::object();
      queries["useremail"] = event.useremail;
      co_await network_.resetPassword(std::move(queries));
      emit(OTPSent{});
    } catch (...) {
      emit(failed());
    }
  });

  on<VerifyOTPForPasswordReset>([this](VerifyOTPForPasswordReset event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    // Carries the outcome out of the try, so the state is emitted outside it and an error raised
    // while emitting is not taken for a wrong code.
    bool verified = false;
    try {
      Json queries = Json::object();
      queries["useremail"] = event.useremail;
      queries["otp"] = event.otp;
      co_await network_.resetPasswordVerifyOtp(std::move(queries));
      verified = true;
    } catch (...) {
      // Every failure of this step reads as a wrong code.
    }
    if (verified)
      emit(OTPVerified{});
    else
      emit(InvalidOTP{});
  });

  // Last step of the reset: the code goes out again with the new password, as no earlier step has
  // kept it.
  on<ChangePassword>([this](ChangePassword event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json body = Json::object();
      body["useremail"] = event.useremail;
      body["otp"] = event.otp;
      body["newpassword"] = event.newPassword;
      co_await network_.changePassword(std::move(body));
      emit(PasswordChanged{});
    } catch (...) {
      emit(failed());
    }
  });

  on<DisableAccount>([this](DisableAccount, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      // A refusal may arrive as an ordinary reply rather than an exception. With status 400 and an
      // empty message, for example, the state carries "Some error occured"; a message that is not
      // empty is passed on as it is.
      auto reply = co_await network_.disableAccount();
      // The settings screen signs the student out on this state: only a body that says the
      // account is gone may lead there.
      if (reply.status == 200)
        emit(AccountDisabled{});
      else
        emit(AuthenticationFailed{reply.message.empty() ? "Some error occured" : reply.message});
    } catch (...) {
      emit(failed());
    }
  });

  // Like LoginUser, but the body names the organisation and carries neither the device token nor
  // the device id.
  on<TessivarLoginUser>([this](TessivarLoginUser event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json body = Json::object();
      body["email"] = trimmed(event.email);
      body["password"] = trimmed(event.password);
      body["org_id"] = event.orgId;
      auto user = co_await network_.tessivarLogin(std::move(body));
      co_await startSession(user);
      emit(AuthenticationSuccess{std::move(user)});
    } catch (...) {
      emit(failed());
    }
  });

  on<RequestOTPForTessivarPasswordReset>([this](RequestOTPForTessivarPasswordReset event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json queries = Json::object();
      queries["useremail"] = event.useremail;
      queries["org_id"] = event.orgId;
      co_await network_.resetPasswordForTessivar(std::move(queries));
      // The state passes the organisation's id on, so the next screen can send it with the code.
      emit(TessivarOTPSent{event.orgId});
    } catch (...) {
      emit(failed());
    }
  });

  on<VerifyTessivarPasswordResetOTP>([this](VerifyTessivarPasswordResetOTP event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json queries = Json::object();
      queries["useremail"] = event.useremail;
      queries["otp"] = event.otp;
      queries["org_id"] = event.orgId;
      auto reply = co_await network_.tessivarResetPasswordVerifyOtp(std::move(queries));
      // Here the two kinds of failure stay apart: a reply with another status means InvalidOTP,
      // while an exception gives AuthenticationFailed with its text. VerifyOTPForPasswordReset
      // reports both as InvalidOTP.
      if (reply.status == 200)
        emit(TessivarOTPVerified{event.orgId});
      else
        emit(InvalidOTP{});
    } catch (...) {
      emit(failed());
    }
  });

  // Ends in the same PasswordChanged as the plain reset, so a listener cannot tell the two apart
  // by the state.
  on<ChangePasswordForTessivar>([this](ChangePasswordForTessivar event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      Json body = Json::object();
      body["useremail"] = event.useremail;
      body["otp"] = event.otp;
      body["newpassword"] = event.newPassword;
      body["org_id"] = event.orgId;
      co_await network_.tessivarChangePassword(std::move(body));
      emit(PasswordChanged{});
    } catch (...) {
      emit(failed());
    }
  });

  // Both answers are successes with a state of their own; only an exception becomes
  // AuthenticationFailed.
  on<CheckExistingUser>([this](CheckExistingUser event, Emit& emit) -> Future<void> {
    emit(Authenticating{});
    try {
      if (co_await network_.checkExistingUser(event.emailOrPhone))
        emit(UserExists{});
      else
        emit(NewUser{});
    } catch (...) {
      emit(failed());
    }
  });
}

// Takes the user by value, so the record lives in this coroutine across its waits whatever the
// caller does with its own. Exceptions from the awaited steps reach the caller's catch and turn
// the sign-in into AuthenticationFailed.
Future<void> AuthenticationBloc::startSession(models::SignInData user) {
  // Awaited first, so the user's record is in the store before the later steps run.
  co_await storage::LocalRepo().setUserData(user);
  // A login record that cannot be written does not undo the sign-in.
  SessionRules::setUserLoginData(user).ignore();
  // The two checks run one after the other and are awaited, so both have finished when the caller
  // emits AuthenticationSuccess.
  co_await SessionRules::checkForGuestUser();
  co_await SessionRules::checkForTestUser();
}

}  // namespace app

// These three lines match the EXTERN lines of a bloc's header; the event and state types named
// here must be those of the bloc.
ENGINE_BLOC_INSTANTIATE(app::AuthenticationEvent, app::AuthenticationState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::AuthenticationBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::AuthenticationBloc);
