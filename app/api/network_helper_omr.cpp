/*
 * Starts, ends and repeats OMR tests, checks whether an attempt is left, and loads an answer key
 * from a URL. The three posts share postOmr, which asks for success twice: an HTTP status of 200
 * and an envelope whose own status is 200. The attempt check and the answer key go straight to the
 * client and turn its HttpError into the app's exceptions themselves.
 */
#include <nlohmann/json.hpp>

#include "app/api/main_network_client.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/models/json.h"
#include "app/models/test_omr/test_omr_model.h"

namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

namespace {

// The back-end's word that it took the request: its envelope with status 200. A 200 carrying an
// error page, another status or nothing at all recorded nothing, and must not count as taken.
void requireSuccessEnvelope(const std::string& body) {
  const auto reply = models::decodeJson(body);
  // The key is checked with contains first, because operator[] on a const JSON object is undefined
  // for a missing key. The pointer stays null when the body does not decode, is not an object or
  // has no status.
  const Json* status = reply && reply->is_object() && reply->contains("status") ? &(*reply)["status"] : nullptr;
  // Both 200 and "200" pass. 200.0 does not, since it is stored as a floating-point number.
  const bool success = status && ((status->is_number_integer() && status->get<std::int64_t>() == 200) ||
                                  (status->is_string() && status->get<std::string>() == "200"));
  if (success) return;
  const auto* message = reply && reply->is_object() && reply->contains("message") ? &(*reply)["message"] : nullptr;
  // With {"status": 400, "message": "Time over"} the exception says "Time over". A missing, empty
  // or non-text message falls back to the general sentence.
  throw CustomException(message && message->is_string() && !message->get<std::string>().empty() ? message->get<std::string>()
                                                                                                 : std::string("Some Error Occurred!"));
}

// All parameters are taken by value, so the coroutine owns them for as long as the request runs.
Future<bool> postOmr(NetworkHelper api, std::string label, std::string path, Json body) {
  RequestOptions options{.body = models::JsonValue(std::move(body))};
  auto reply = co_await api.callAnyStatus(std::move(label), RequestType::POST_RAW, std::move(path), std::move(options));
  if (reply.status != 200) throw BadRequestException(reply.body);
  requireSuccessEnvelope(reply.body);
  co_return true;
}

// Sent without the common failure log: these callers show the failure themselves.
Future<HttpResponse> unlogged(RequestType type, std::string path, RequestOptions options) {
  try {
    // The co_await must stay inside the try: handing back the client's future unawaited would let
    // its error escape the handler.
    co_return co_await NetworkHelper::client().request(type, std::move(path), std::move(options));
  } catch (const platform::HttpError& e) {
    throw FetchDataException(e.response());
  }
}

}  // namespace

Future<bool> NetworkHelper::startOmrTest(Json body) {
  // Not a coroutine itself: it passes on postOmr's future. The helper is copied into that call, so
  // the request does not depend on this object staying alive.
  return postOmr(*this, "startOmrTest", "test_omr/start_test", std::move(body));
}

Future<bool> NetworkHelper::endOmrTest(Json body) {
  return postOmr(*this, "endOmrTest", "test_omr/end_test_attemptv4", std::move(body));
}

Future<bool> NetworkHelper::reattemptOmrTest(Json body) {
  return postOmr(*this, "reattemptOmrTest", "test_omr/reattempt_test", std::move(body));
}

Future<bool> NetworkHelper::checkOMRTestAttempts(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  std::optional<HttpResponse> reply;
  try {
    // The client is used directly so that the error's status can be examined before it is
    // converted. A reply with 200 gives true, an HttpError carrying 404 gives false, and other
    // outcomes throw.
    reply = co_await client().request(RequestType::GET, "test_omr/check_test_attempts", std::move(options));
  } catch (const platform::HttpError& e) {
    // 404 is the back-end's way of saying that no attempt is left.
    if (e.response() && e.response()->status == 404) co_return false;
    throw FetchDataException(e.response());
  }
  if (reply->status != 200) throw BadRequestException(reply->body);
  co_return true;
}

Future<models::TestOmrSolutionModel> NetworkHelper::getOmrSolutionFromUrl(std::string url) {
  // The address comes from the caller, and the request is sent with authorization switched off.
  RequestOptions options{.disableAuthorization = true};
  auto reply = co_await unlogged(RequestType::GET_RAW, std::move(url), std::move(options));
  if (reply.status != 200) throw BadRequestException(reply.body);
  auto rows = models::decodeJson(reply.body);
  // Text that does not decode and JSON that is not a list fail alike, with the body in the
  // message.
  if (!rows || !rows->is_array()) throw BadRequestException("The answer key is not a list: " + reply.body);
  // The model reads a map, so the bare list is wrapped first: [1, 2] becomes {"data": [1, 2]}.
  co_return models::TestOmrSolutionModel::fromJson(Json{{"data", std::move(*rows)}});
}

}  // namespace app
