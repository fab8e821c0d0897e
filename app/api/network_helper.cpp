/*
 * Sends requests in two layers: `callAnyStatus` awaits the shared client and turns its HttpError
 * into FetchDataException, and `call` builds on it, letting only status 200 through.
 */
#include "app/api/network_helper.h"

#include "app/api/doubt_client.h"
#include "app/api/network_exceptions.h"
#include "app/helpers/logging.h"

namespace app {

MainNetworkClient& NetworkHelper::client() {
  // The language guards this initialisation, so concurrent first calls still construct one object.
  static MainNetworkClient shared;
  return shared;
}

DoubtClient& NetworkHelper::doubtClient() {
  static DoubtClient shared;
  return shared;
}

engine::Future<platform::HttpResponse> NetworkHelper::call(std::string label, RequestType type, std::string path) {
  // The arguments move into the other overload's by-value parameters, so the returned future needs
  // nothing from this frame.
  return call(std::move(label), type, std::move(path), RequestOptions{});
}

engine::Future<platform::HttpResponse> NetworkHelper::call(std::string label, RequestType type, std::string path,
                                                           RequestOptions options) {
  platform::HttpResponse reply = co_await callAnyStatus(std::move(label), type, std::move(path), std::move(options));
  // A 204, for example, gets past `callAnyStatus` without an exception and is rejected here.
  if (reply.status != 200) throw BadRequestException(reply.statusText);
  co_return reply;
}

engine::Future<platform::HttpResponse> NetworkHelper::callAnyStatus(std::string label, RequestType type, std::string path,
                                                                    RequestOptions options) {
  std::optional<platform::HttpResponse> reply;
  try {
    // `label` is not moved, because the handler below still reads it.
    reply = co_await client().request(type, std::move(path), std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    throw FetchDataException(e.response());
  }
  co_return std::move(*reply);
}

}  // namespace app
