/*
 * Turns one-time-password events into network calls and reports the outcome as states. A verified
 * account takes one of two paths: with a real name its session is started and ValidOtp follows;
 * with a placeholder name it is set aside as incomplete until RegisterUserThroughOtp fills in the
 * form's details and stores it. A refused code generally gives InvalidOtp, while exceptions are
 * caught in the handlers and become OtpAuthenticationError. Local storage is written before the
 * success state is emitted, so listeners can rely on it.
 */
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"

#include <algorithm>

#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/session_rules.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"

namespace app {

namespace {

using engine::Future;
using models::Json;
using Emit = engine::Emitter<OtpAuthenticationState>;

// Must be called inside a catch block, as it reads the exception being handled.
OtpAuthenticationError failed() { return OtpAuthenticationError{errorText(std::current_exception())}; }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can give for non-ASCII bytes.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A name the sign-up form has not replaced yet: empty, or the back-end's placeholder "user".
bool isPlaceholderName(const std::string& name) {
  // Trimmed and lowered first, so " User " counts as the placeholder while "Usera" does not.
  const std::string normal = lowerCase(trimmed(name));
  return normal.empty() || normal == "user";
}

// Shared by the ordinary and the institute sign-in; the latter adds its org_id to the result.
Json otpQueries(const std::string& useremail, const std::string& otp, const std::string& authType) {
  Json queries = Json::object();
  queries["useremail"] = useremail;
  queries["otp"] = otp;
  queries["device_id"] = storage::Utility().getDeviceId();
  queries["auth_type"] = authType;
  return queries;
}

// The common base of the code requests and the profile update, whose handlers add their own keys.
Json otpRequest(const std::string& phone) {
  Json queries = Json::object();
  queries["phone"] = phone;
  queries["device_id"] = storage::Utility().getDeviceId();
  return queries;
}

// Returns a reference into the form, valid as long as the event lives. The first field of that
// name wins, and a missing one throws rather than passing as empty.
const std::string& field(const RegisterUserThroughOtp& form, const std::string& key) {
  for (const auto& [name, value] : form.fields)
    if (name == key) return value;
  throw models::JsonReadError("the sign-up form has no " + key);
}

}  // namespace

OtpAuthenticationBloc::OtpAuthenticationBloc(NetworkHelper network)
    : Bloc(OtpAuthenticationInitial{}), network_(std::move(network)) {
  on<RequestOtp>([this](RequestOtp event, Emit& emit) -> Future<void> {
    emit(OtpAuthLoading{});
    try {
      // The reply is not looked at: a call that does not throw counts as a code sent.
      co_await network_.requestOtpForLogin(otpRequest(event.phone));
      emit(OtpSent{});
    } catch (...) {
      emit(failed());
    }
  });

  on<VerifyOtp>([this](VerifyOtp event, Emit& emit) -> Future<void> {
    emit(OtpAuthLoading{});
    try {
      auto reply =
          co_await network_.verifyOtp(otpQueries(event.useremail, event.otp, event.isLogin ? "log_in" : "sign_up"));
      // A reply that did not succeed means a wrong code, which is kept apart from a failed
      // exchange so that the screen can tell them apart.
      if (!reply.succeeded()) {
        emit(InvalidOtp{});
        co_return;
      }
      if (!reply.user) throw models::JsonReadError("the verification reply has no user");
      // Taken before the user is moved into ValidOtp below.
      auto record = reply.user->toSignInData();
      if (!isPlaceholderName(record.name)) {
        co_await startSession(record);
        emit(ValidOtp{std::move(*reply.user)});
      } else {
        // The account waits here for the sign-up form. The login record is written too, but
        // setUserData and the guest and test checks of startSession are left out.
        co_await storage::LocalRepo().setUserIdForIncompleteUser(*reply.user);
        co_await SessionRules::setUserLoginData(record);
        emit(IncompleteUser{});
      }
    } catch (...) {
      emit(failed());
    }
  });

  on<VerifyOtpForProfileUpdate>([this](VerifyOtpForProfileUpdate event, Emit& emit) -> Future<void> {
    emit(OtpAuthLoading{});
    try {
      // The signed-in student is needed because their token goes with the request.
      auto user = co_await storage::LocalRepo().getUserData();
      if (!user) throw models::JsonReadError("no student is signed in");
      Json queries = otpRequest(event.phone);
      queries["otp"] = event.otp;
      queries["devicetoken"] = user->token;
      auto reply = co_await network_.verifyOtpForProfileUpdate(std::move(queries));
      // A reply that is no object or has no status gives an empty value, which differs from "200"
      // and so ends as InvalidOtp.
      const auto status = reply.is_object() && reply.contains("status") ? models::asText(reply["status"]) : std::nullopt;
      if (status == "200")
        emit(OTPAuthenticated{});
      else
        emit(InvalidOtp{});
    } catch (...) {
      const std::string text = errorText(std::current_exception());
      // A refused code can also arrive as an exception. Any text containing the phrase, such as
      // "Error: INVALID OTP", is reduced to one fixed message; other errors keep their own text.
      if (lowerCase(trimmed(text)).find("invalid otp") != std::string::npos)
        emit(OtpAuthenticationError{"Invalid OTP"});
      else
        emit(OtpAuthenticationError{text});
    }
  });

  on<RegisterUserThroughOtp>([this](RegisterUserThroughOtp event, Emit& emit) -> Future<void> {
    emit(OtpAuthLoading{});
    try {
      Json form = Json::object();
      for (const auto& [name, value] : event.fields) form[name] = value;
      // The back-end takes the form before anything is stored locally, so a refused sign-up leaves
      // the waiting account as it was.
      co_await network_.otpSignUp(std::move(form));
      auto user = co_await storage::LocalRepo().getIncompleteUserData();
      if (!user) throw models::JsonReadError("no verified account waits for its sign-up");
      // These three fields replace the waiting account's values; everything else stays as it came
      // with the verification.
      user->name = field(event, "name");
      user->state = field(event, "state");
      user->email = field(event, "email");
      co_await storage::LocalRepo().setUserData(*user);
      emit(UserRegistered{});
    } catch (...) {
      emit(failed());
    }
  });

  on<OTPInvalid>([](OTPInvalid, Emit& emit) -> Future<void> {
    emit(InvalidOtp{});
    co_return;
  });

  on<CancelOtpVerification>([](CancelOtpVerification, Emit& emit) -> Future<void> {
    emit(OtpAuthenticationInitial{});
    co_return;
  });

  // Emits no OtpAuthLoading, unlike the other exchanges with the back-end, and passes the reply's
  // message on in OtpResent.
  on<ResendOtpVia>([this](ResendOtpVia event, Emit& emit) -> Future<void> {
    try {
      Json body = Json::object();
      body["mobile"] = event.mobile;
      body["type"] = event.type;
      auto reply = co_await network_.resendOTPWithCall(std::move(body));
      emit(OtpResent{reply.message});
    } catch (...) {
      emit(failed());
    }
  });

  on<RequestOtpForTessivar>([this](RequestOtpForTessivar event, Emit& emit) -> Future<void> {
    emit(OtpAuthLoading{});
    try {
      Json queries = otpRequest(event.phone);
      queries["org_id"] = event.orgId;
      co_await network_.requestOtpForLogin(std::move(queries));
      emit(OtpSent{});
    } catch (...) {
      emit(failed());
    }
  });

  on<VerifyOtpForTessivar>([this](VerifyOtpForTessivar event, Emit& emit) -> Future<void> {
    emit(OtpAuthLoading{});
    try {
      // The institute variant is a sign-in in every case, and it does not check for a placeholder
      // name: a nameless account also goes on to ValidOtp.
      Json queries = otpQueries(event.useremail, event.otp, "log_in");
      queries["org_id"] = event.orgId;
      auto reply = co_await network_.verifyOtp(std::move(queries));
      if (!reply.succeeded()) {
        emit(InvalidOtp{});
        co_return;
      }
      // The institute's app is set up, if the reply names one, before the session starts.
      if (reply.app) co_await SessionRules::setupTessivarApp(*reply.app);
      if (!reply.user) throw models::JsonReadError("the verification reply has no user");
      co_await startSession(reply.user->toSignInData());
      emit(ValidOtp{std::move(*reply.user)});
    } catch (...) {
      emit(failed());
    }
  });
}

// The steps run strictly in turn, with the user data stored before the login record and the
// checks. A throw skips the remaining steps and reaches the calling handler's catch. The record is
// taken by value so that it lasts through the waits.
Future<void> OtpAuthenticationBloc::startSession(models::SignInData user) {
  co_await storage::LocalRepo().setUserData(user);
  co_await SessionRules::setUserLoginData(user);
  co_await SessionRules::checkForGuestUser();
  co_await SessionRules::checkForTestUser();
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::OtpAuthenticationEvent, app::OtpAuthenticationState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::OtpAuthenticationBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::OtpAuthenticationBloc);
