// The sign-in, profile and account endpoints.
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/helpers/session_rules.h"
#include "app/models/auth/sign_in_response.h"
#include "app/models/auth/tessivar_data.h"
#include "app/models/json.h"

namespace app {

namespace {

using engine::Future;
using models::Json;
using models::JsonValue;
using platform::HttpResponse;

// The single slot for a replacement transport, a function-local static returned by reference, so
// assigning to the result installs a new one. While the slot tests false, sendSignIn uses the real
// client.
NetworkHelper::SignInTransport& signInTransport() {
  static NetworkHelper::SignInTransport installed;
  return installed;
}

// Sends and hands back whatever reply the client gives; a transport failure is logged and
// becomes FetchDataException.
Future<HttpResponse> guarded(std::string label, Future<HttpResponse> sending) {
  // The coroutine owns the pending request by value, so it stays alive until the reply arrives.
  // Only HttpError is translated here; other exceptions pass through unchanged, and judging the
  // reply's status is left to the caller.
  try {
    co_return co_await std::move(sending);
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    throw FetchDataException(e.response());
  }
}

// Routes a request through the installed transport if there is one and otherwise through the
// client. Either way the Future goes into guarded, so both routes turn an HttpError into the same
// FetchDataException.
Future<HttpResponse> sendSignIn(std::string label, RequestType type, std::string path, RequestOptions options) {
  if (signInTransport()) return guarded(std::move(label), signInTransport()(type, std::move(path), std::move(options)));
  return guarded(std::move(label), NetworkHelper::client().request(type, std::move(path), std::move(options)));
}

// Returns a reference into the reply, so the reply must outlive every use of the result. Callers
// keep it in a named local for that reason; a temporary would leave the reference dangling.
const Json& bodyOf(const HttpResponse& reply) {
  if (!reply.isJsonObject()) throw models::JsonReadError("the reply is not a JSON object");
  return *reply.json;
}

// The lenient counterpart of bodyOf, for error paths: a reply that is not a JSON object gives
// nullopt instead of a second exception that would hide the first failure.
std::optional<std::string> messageOf(const HttpResponse& reply) {
  return reply.isJsonObject() ? models::readText(*reply.json, "message") : std::nullopt;
}

// A sign-in answered with a registration conflict.
void throwOnConflict(int status) {
  // Statuses outside 101 to 103 return normally, so a caller that is handling a failure must throw
  // its own error afterwards. In readSignIn a 102 ends here with the phone number text, while a
  // 404 goes on to the server's message.
  switch (status) {
    case 101: throw CustomException("Email already registered");
    case 102: throw CustomException("Phone Number already registered");
    case 103: throw CustomException("UserName already registered");
    default: break;
  }
}

// A 200 without a data record still counts as a failed sign-in. The record can be moved out
// because the response holding it is a local about to go away.
models::SignInData signInDataOf(const HttpResponse& reply) {
  auto response = models::SignInResponse::fromJson(bodyOf(reply));
  if (!response.data) throw models::JsonReadError("the sign-in reply has no data");
  return std::move(*response.data);
}

// The common reply check of the sign-ins: 200 gives the record, a conflict its text and any other
// status the server's message.
models::SignInData readSignIn(const HttpResponse& reply) {
  // The message of a failed sign-in is read through bodyOf, so an error reply that is not a JSON
  // object raises JsonReadError rather than CustomException.
  if (reply.status == 200) return signInDataOf(reply);
  throwOnConflict(reply.status);
  throw CustomException(models::SignInResponse::fromJson(bodyOf(reply)).message);
}

// The profile list's first entry; an empty list is an error.
models::UserProfile firstProfileOf(const Json& body) {
  const auto data = body.find("data");
  if (data == body.end() || !data->is_array()) throw models::JsonReadError("get_user_dt: data is not a list");
  // This check must come before front(), which is undefined on an empty array.
  if (data->empty()) throw models::JsonReadError("get_user_dt: the profile list is empty");
  return models::UserProfile::fromJson(data->front());
}

// Shared path of the calls that only need the server's acknowledgement. It goes through
// NetworkHelper::call, not guarded. The helper is held by reference across the co_await, so it
// must live until the Future completes.
Future<CustomResponseModel> acknowledged(NetworkHelper& network, std::string label, RequestType type,
                                         std::string path, Json values) {
  RequestOptions options;
  // The request type decides where the values travel: in the query for GET, in the body for any
  // other type.
  if (type == RequestType::GET)
    options.queries = JsonValue(std::move(values));
  else
    options.body = JsonValue(std::move(values));
  auto reply = co_await network.call(std::move(label), type, std::move(path), std::move(options));
  co_return CustomResponseModel::fromJson(bodyOf(reply));
}

}  // namespace

// Affects the calls that go through sendSignIn; those that use client() or call directly ignore
// the transport. It stays installed until replaced.
void NetworkHelper::setSignInTransportForTesting(SignInTransport transport) { signInTransport() = std::move(transport); }

Future<models::SignInData> NetworkHelper::userLogin(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body))};
  auto reply = co_await sendSignIn("userLogin", RequestType::POST, "post/userLogin", std::move(options));
  co_return readSignIn(reply);
}

// Posts to the same endpoint as userLogin but with skipHeaders set. It bypasses readSignIn, so a
// status other than 200 gives an empty message, with no conflict text and no server text.
Future<models::SignInData> NetworkHelper::reviewUserLogin(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body)), .skipHeaders = true};
  auto reply = co_await sendSignIn("reviewUserLogin", RequestType::POST, "post/userLogin",
                                   std::move(options));
  if (reply.status != 200) throw CustomException("");
  co_return signInDataOf(reply);
}

// Signs in and switches the app to the student's institute in one call. Two statuses must both be
// 200: the one of the HTTP reply and the "status" number inside its body.
Future<models::SignInData> NetworkHelper::tessivarLogin(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body))};
  auto reply =
      co_await sendSignIn("tessivarLogin", RequestType::POST, "post/tessivarLogin", std::move(options));
  // With a status other than 200, readSignIn cannot return a record: it throws either the conflict
  // text or the server's message.
  if (reply.status != 200) co_return readSignIn(reply);
  const Json& map = bodyOf(reply);
  const auto status = map.find("status");
  // The type is tested before get, and only a JSON integer passes. A body status of 200 continues,
  // while the text "200", a missing field or 401 raises UnauthorisedException with the body's
  // message, if there is one.
  if (status == map.end() || !status->is_number_integer() || status->get<std::int64_t>() != 200)
    throw UnauthorisedException(models::readText(map, "message"));
  // Read before setup starts, so a reply without an "app" object throws before the institute is
  // touched.
  auto institute = models::TessivarData::fromJson(models::requireObject(map, "app"));
  // The institute's addresses are in place before anything else is sent.
  co_await SessionRules::setupTessivarApp(std::move(institute));
  // The reply is still whole here because map only refers into it, so the sign-in record can be
  // read from the same body.
  co_return signInDataOf(reply);
}

// Gives the server's yes or no from the boolean under "data". Anything else there, such as 1 or
// "true", raises JsonReadError instead of being converted.
Future<bool> NetworkHelper::checkExistingUser(std::string emailOrPhone) {
  // Built before the co_await: g++ 12 cannot keep an initializer list's literals across one.
  Json queries = Json::object();
  queries["email_or_phone"] = std::move(emailOrPhone);
  ResponseRequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await guarded("checkExistingUser",
                                client().requestWithResponse(RequestType::GET, "get/check_user_exist",
                                                             std::move(options)));
  const auto response = CustomResponseModel::fromJson(bodyOf(reply));
  if (!response.data.json().is_boolean()) throw models::JsonReadError("check_user_exist: data is not a boolean");
  co_return response.data.json().get<bool>();
}

Future<CustomResponseModel> NetworkHelper::disableAccount() {
  return acknowledged(*this, "disableAccount", RequestType::POST, "post/disableUserAccount", Json::object());
}

Future<std::string> NetworkHelper::getFirebaseAuthToken() {
  auto reply = co_await call("getFirebaseAuthToken", RequestType::GET, "auth/getFirebaseLoginToken");
  // The token is the text under "result"; requireText makes it mandatory, so the caller has no
  // optional to handle.
  co_return models::requireText(bodyOf(reply), "result");
}

// Sent to the flavor's baseUrlAlias through newBaseUrl, so the request does not depend on the base
// address in use at the moment.
Future<models::RemoteFirebaseData> NetworkHelper::getClientFirebaseDetails(Json queries) {
  ResponseRequestOptions options{.newBaseUrl = FlavorConfig::instance().baseUrlAlias, .queries = JsonValue(std::move(queries))};
  auto reply = co_await guarded("getClientFirebaseDetails",
                                client().requestWithResponse(RequestType::GET, "get/get_client_firebase_details",
                                                             std::move(options)));
  co_return models::FirebaseDetailsResponseModel::fromJson(bodyOf(reply)).data;
}

Future<HttpResponse> NetworkHelper::requestOtpForLogin(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await guarded("requestOtpForLogin", client().request(RequestType::GET, "get/sendotp",
                                                                       std::move(options)));
  // Another 2xx means no code went out: the student is told why, never with an empty message.
  if (reply.status != 200) {
    // A missing message and an empty one are treated alike: both fall back to the fixed text, so a
    // reply with "message": "" still tells the student something.
    const auto message = messageOf(reply);
    throw CustomException(message && !message->empty() ? *message : "Some error occured");
  }
  co_return reply;
}

// On success the body is read into the model; otherwise the server's message, or nullopt when the
// body has none, travels in the BadRequestException.
Future<CustomResponseModel> NetworkHelper::resendOTPWithCall(Json body) {
  ResponseRequestOptions options{.body = JsonValue(std::move(body))};
  auto reply = co_await guarded("resendOTPWithCall",
                                client().requestWithResponse(RequestType::POST, "post/resend_otp_with_call",
                                                             std::move(options)));
  if (reply.status != 200) throw BadRequestException(messageOf(reply));
  co_return CustomResponseModel::fromJson(bodyOf(reply));
}

// Follows the same order as readSignIn, conflicts first and then the server's message, but reads
// its own response model for both the error text and the result.
Future<models::OtpSignInResponseModel> NetworkHelper::verifyOtp(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await sendSignIn("verifyOtp", RequestType::GET, "get/otpverify", std::move(options));
  if (reply.status != 200) {
    throwOnConflict(reply.status);
    throw CustomException(models::OtpSignInResponseModel::fromJson(bodyOf(reply)).messageText());
  }
  co_return models::OtpSignInResponseModel::fromJson(bodyOf(reply));
}

// Returns the raw reply, so the body is not parsed here on success; the caller must read it. Only
// a failure looks inside, for the message.
Future<HttpResponse> NetworkHelper::otpSignUp(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body)), .skipHeaders = true};
  auto reply = co_await guarded("otpSignUp", client().request(RequestType::POST, "post/update_profile",
                                                              std::move(options)));
  if (reply.status != 200) throw BadRequestException(messageOf(reply));
  co_return reply;
}

// The endpoint answers with a list although one profile is wanted, so firstProfileOf takes the
// first entry and throws if there is none.
Future<models::UserProfile> NetworkHelper::getUserProfile(Json queries) {
  ResponseRequestOptions options{.queries = JsonValue(std::move(queries)), .skipHeaders = true};
  auto reply = co_await guarded("getUserData",
                                client().requestWithResponse(RequestType::GET, "get/get_user_dt", std::move(options)));
  co_return firstProfileOf(bodyOf(reply));
}

Future<models::UpdateResponse> NetworkHelper::postUpdateProfile(Json body) {
  RequestOptions options{.body = JsonValue(std::move(body))};
  auto reply = co_await call("postUpdateProfile", RequestType::POST, "post/update_profilev3",
                             std::move(options));
  co_return models::UpdateResponse::fromJson(bodyOf(reply));
}

// Unlike requestOtpForLogin, a status other than 200 throws without a message, so any text shown
// for it has to come from the caller.
Future<HttpResponse> NetworkHelper::requestOtpForProfileUpdate(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await guarded("requestOtpForProfileUpdateApi",
                                client().request(RequestType::GET, "get/sendotpv2", std::move(options)));
  if (reply.status != 200) throw BadRequestException();
  co_return reply;
}

// Uses sendSignIn, so a transport installed for tests covers it too. A 400 gets a fixed text
// whatever the body says; other failures use the server's message, or an empty text without one.
Future<Json> NetworkHelper::verifyOtpForProfileUpdate(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await sendSignIn("verifyOtpForProfileUpdate", RequestType::GET, "get/otpverifywithoutuser",
                                   std::move(options));
  if (reply.status == 400) throw CustomException("Invalid OTP");
  if (reply.status != 200) throw CustomException(messageOf(reply).value_or(""));
  // The Future holds a Json by value, so the body is copied out before the reply is destroyed.
  co_return bodyOf(reply);
}

Future<CustomResponseModel> NetworkHelper::resetPassword(Json queries) {
  return acknowledged(*this, "resetPassword", RequestType::GET, "get/checkemailforresetpassword", std::move(queries));
}

// Calls the same endpoint as verifyOtp but reads the reply as a plain acknowledgement, not as a
// sign-in.
Future<CustomResponseModel> NetworkHelper::resetPasswordVerifyOtp(Json queries) {
  return acknowledged(*this, "resetPasswordVerifyOtp", RequestType::GET, "get/otpverify", std::move(queries));
}

Future<CustomResponseModel> NetworkHelper::changePassword(Json body) {
  return acknowledged(*this, "changePassword", RequestType::POST, "post/changepasswordwithotpv3", std::move(body));
}

Future<CustomResponseModel> NetworkHelper::resetPasswordForTessivar(Json queries) {
  return acknowledged(*this, "resetPasswordForTessivar", RequestType::GET, "get/checkemailforresetpasswordcoaching",
                      std::move(queries));
}

Future<CustomResponseModel> NetworkHelper::tessivarResetPasswordVerifyOtp(Json queries) {
  RequestOptions options{.queries = JsonValue(std::move(queries))};
  auto reply = co_await guarded("tessivarResetPasswordVerifyOtp",
                                client().request(RequestType::GET, "get/otpverifycoaching",
                                                 std::move(options)));
  // Both 200 and 203 are passed on as a response model, so the caller must look into the model to
  // tell them apart. Any other status throws with the raw body as its text.
  if (reply.status != 200 && reply.status != 203) throw BadRequestException(reply.body);
  co_return CustomResponseModel::fromJson(bodyOf(reply));
}

Future<CustomResponseModel> NetworkHelper::tessivarChangePassword(Json body) {
  return acknowledged(*this, "tessivarChangePassword", RequestType::POST, "post/changepasswordwithotpv3coaching",
                      std::move(body));
}

}  // namespace app
