/*
 * Imitates a messaging service's topic subscriptions in memory: one route issues an installation
 * token, two add or remove a topic for a batch of tokens, and one reports the topics of a token.
 * The handlers share one registry through a shared_ptr, which keeps it alive after addTopicRoutes
 * returns, and they lock its mutex around each access. A token has to come from the installations
 * route first, since the other routes do not create entries.
 */
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::json;

// Installations and the topics each one follows.
struct TopicRegistry {
  std::mutex mutex;
  // An empty set is a known installation without topics; a missing key is an unknown one.
  std::map<std::string, std::set<std::string>> topics;  // installation token -> topics
};

bool validTopic(const std::string& name) {
  // The messaging service's topic alphabet.
  return !name.empty() && name.size() <= 900 && name.find_first_not_of(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~%") == std::string::npos;
}

void fail(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(Json{{"error", message}}.dump(), "application/json");
}

// Draws 32 characters from an alphabet of 64, the same one the info route's pattern accepts. The
// generator is shared between requests, hence the lock.
std::string newToken() {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
  std::string token;
  for (int i = 0; i < 32; ++i) token += kChars[random() % 64];
  return token;
}

}  // namespace

void addTopicRoutes(RouteContext& context) {
  auto registry = std::make_shared<TopicRegistry>();
  context.server.Post("/messaging/v1/installations", [registry](const httplib::Request&, httplib::Response& res) {
    const std::string token = newToken();
    {
      std::lock_guard lock(registry->mutex);
      // Indexing alone creates the entry with an empty set, which makes the token known to the
      // other routes.
      registry->topics[token];
    }
    res.set_content(Json{{"token", token}}.dump(), "application/json");
  });
  auto change = [registry](bool add) {
    return [registry, add](const httplib::Request& req, httplib::Response& res) {
      // With exceptions off, malformed JSON gives a discarded value, which fails the is_object
      // test and gets the 400.
      auto body = Json::parse(req.body, nullptr, false);
      if (!body.is_object() || !body.value("to", Json()).is_string() || !body.value("registration_tokens", Json()).is_array())
        return fail(res, 400, "INVALID_ARGUMENT");
      const std::string to = body["to"].get<std::string>();
      // The prefix is 8 characters long, so "/topics/news" leaves "news"; a bare "/topics/" leaves
      // an empty name, which validTopic refuses.
      if (to.rfind("/topics/", 0) != 0 || !validTopic(to.substr(8))) return fail(res, 400, "INVALID_ARGUMENT");
      Json results = Json::array();
      std::lock_guard lock(registry->mutex);
      for (const auto& token : body["registration_tokens"]) {
        // A token that is not a string is treated as unknown. Each token gets one result, in
        // request order, and an unknown one does not stop the rest.
        auto it = token.is_string() ? registry->topics.find(token.get<std::string>()) : registry->topics.end();
        if (it == registry->topics.end()) {
          results.push_back({{"error", "NOT_FOUND"}});
          continue;
        }
        if (add)
          it->second.insert(to.substr(8));
        else
          it->second.erase(to.substr(8));
        results.push_back(Json::object());
      }
      res.set_content(Json{{"results", results}}.dump(), "application/json");
    };
  };
  context.server.Post("/messaging/iid/v1:batchAdd", change(true));
  context.server.Post("/messaging/iid/v1:batchRemove", change(false));
  context.server.Get(R"(/messaging/iid/info/([A-Za-z0-9_-]+))", [registry](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(registry->mutex);
    auto it = registry->topics.find(req.matches[1].str());
    if (it == registry->topics.end()) return fail(res, 404, "No information found about this instance id.");
    Json topics = Json::object();
    for (const auto& topic : it->second) topics[topic] = Json::object();
    res.set_content(Json{{"rel", {{"topics", topics}}}}.dump(), "application/json");
  });
}

}  // namespace devserver
