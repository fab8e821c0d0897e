/*
 * Registers this installation for a token and adds it to or removes it from topics, by JSON posts
 * to the service. Both topic calls run through one coroutine, which checks the name, obtains the
 * token and then posts. A token once received is reused from the member.
 */
#include "platform/firebase/messaging/firebase_messaging.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/http/http_client.h"

namespace platform::firebase {

namespace {

using Json = nlohmann::ordered_json;

bool validTopic(const std::string& name) {
  return !name.empty() &&
         name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~%") == std::string::npos;
}

}  // namespace

FirebaseMessaging& FirebaseMessaging::instanceFor(FirebaseApp& app) {
  auto& slot = app.serviceSlot("messaging");
  // Plain new, since the constructor is private and out of make_shared's reach.
  if (!slot) slot = std::shared_ptr<FirebaseMessaging>(new FirebaseMessaging(app));
  return *static_cast<FirebaseMessaging*>(slot.get());
}

engine::Future<std::optional<std::string>> FirebaseMessaging::getToken() {
  if (token_) co_return token_;
  HttpRequest request{.method = HttpMethod::Post,
                      .url = serviceUrl_ + "v1/installations",
                      .body = RawBody{"application/json", Json{{"appId", app_.options().appId}}.dump()}};
  auto reply = co_await HttpClient::shared().send(std::move(request));
  // The type is checked before get, which throws on anything but text; without a token the member
  // stays empty, so a later call asks again.
  if (reply.json && reply.json->is_object() && reply.json->value("token", Json()).is_string())
    token_ = (*reply.json)["token"].get<std::string>();
  co_return token_;
}

engine::Future<void> FirebaseMessaging::subscribeToTopic(std::string topic) { return change(std::move(topic), true); }
engine::Future<void> FirebaseMessaging::unsubscribeFromTopic(std::string topic) { return change(std::move(topic), false); }

// The topic is taken by value, so it lives in the coroutine's frame across both awaits.
engine::Future<void> FirebaseMessaging::change(std::string topic, bool add) {
  if (!validTopic(topic)) throw std::invalid_argument("Invalid topic name: \"" + topic + "\"");
  auto token = co_await getToken();
  if (!token) throw std::runtime_error("no installation token");
  HttpRequest request{.method = HttpMethod::Post,
                      .url = serviceUrl_ + (add ? "iid/v1:batchAdd" : "iid/v1:batchRemove"),
                      .body = RawBody{"application/json", Json{{"to", "/topics/" + topic}, {"registration_tokens", {*token}}}.dump()}};
  auto reply = co_await HttpClient::shared().send(std::move(request));
  if (reply.json && reply.json->is_object()) {
    const Json results = reply.json->value("results", Json::array());
    // One token was sent, so the first result is its answer; an error there fails the call even
    // though a reply arrived.
    if (!results.empty() && results[0].is_object() && results[0].contains("error"))
      throw std::runtime_error("topic registry: " + results[0]["error"].dump());
  }
}

}  // namespace platform::firebase
