#include <nlohmann/json.hpp>

#include "devserver/rtdb/database_service.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using rtdb::DatabaseService;
using rtdb::Path;
using rtdb::ServiceReply;

// How often a stream's writer looks at its queue and at the connection.
constexpr std::chrono::milliseconds kStreamPoll{50};
// Events that follow a write this closely wait to go out together in the next one: a burst of
// writes to a room costs each listener a few wake-ups, not one per message. A lone event after
// a quiet spell goes out at once.
constexpr std::chrono::milliseconds kGather{5};

void send(httplib::Response& res, const ServiceReply& reply, bool silent) {
  res.status = reply.status;
  if (reply.etag) res.set_header("ETag", *reply.etag);
  if (silent && reply.status == 200) {
    res.status = 204;
    return;
  }
  res.set_content(reply.body, "application/json; charset=utf-8");
}

// Where the next "\"{root}" starts. Sought by its brace: a JSON text is full of quotes, each of
// which would start a comparison, and every event of a busy room passes through here.
std::size_t findMark(const std::string& text, std::size_t from) {
  for (auto at = text.find("{root}", from + 1); at != std::string::npos; at = text.find("{root}", at + 1))
    if (text[at - 1] == '"') return at - 1;
  return std::string::npos;
}

// Sample texts written "{root}..." (the chat rooms' media) name this server as the client
// reached it, whatever its port: the stored tree keeps the mark, what goes out has the address.
std::string rooted(std::string text, const std::string& host) {
  constexpr std::size_t kMarkSize = 7;  // "\"{root}"
  auto at = findMark(text, 0);
  if (at == std::string::npos) return text;
  const std::string root = "\"http://" + host + "/";
  for (; at != std::string::npos; at = findMark(text, at + root.size())) text.replace(at, kMarkSize, root);
  return text;
}

std::optional<std::string> header(const httplib::Request& req, const char* name) {
  if (!req.has_header(name)) return std::nullopt;
  return req.get_header_value(name);
}

std::string idToken(const httplib::Request& req) {
  if (req.has_param("auth")) return req.get_param_value("auth");
  const auto bearer = req.get_header_value("Authorization");
  return bearer.rfind("Bearer ", 0) == 0 ? bearer.substr(7) : std::string();
}

void stream(DatabaseService& db, const std::shared_ptr<DatabaseService>& keep, const Path& path,
            std::optional<rtdb::Query> query, const httplib::Request& req, httplib::Response& res) {
  const std::string token = idToken(req);
  auto auth = db.authenticate(token);
  ServiceReply refusal;
  auto listener = db.listen(path, std::move(query), auth, refusal);
  if (!listener) return send(res, refusal, false);
  res.set_header("Cache-Control", "no-cache");
  const auto keepAlive = db.options().keepAlive;
  auto lastWrite = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  res.set_chunked_content_provider(
      "text/event-stream",
      [keep, listener, keepAlive, lastWrite, token, host = req.get_header_value("Host")](size_t, httplib::DataSink& sink) {
        auto write = [&](const std::string& text) {
          *lastWrite = std::chrono::steady_clock::now();
          return sink.write(text.data(), text.size());
        };
        // What queued up meanwhile goes out in one write.
        std::string burst;
        for (const auto& event : listener->take(kStreamPoll, *lastWrite + kGather)) burst += *event;
        if (!burst.empty() && !write(rooted(std::move(burst), host))) return false;
        if (listener->closed()) {
          sink.done();
          return true;
        }
        if (std::chrono::steady_clock::now() - *lastWrite >= keepAlive) {
          // The signed-in token ran out while listening: the client signs in again and resumes.
          if (!keep->authenticate(token)) {
            write(DatabaseService::event("auth_revoked", "\"credential is no longer valid\""));
            sink.done();
            return true;
          }
          if (!write(DatabaseService::event("keep-alive", "null"))) return false;
        }
        return sink.is_writable();
      },
      [keep, listener](bool) { keep->unlisten(listener); });
}

}  // namespace

void addRtdbRoutes(RouteContext& context, rtdb::DatabaseOptions options, bool inspect) {
  auto db = std::make_shared<DatabaseService>(std::move(options), rtdb::IdentitySettings::load(context.data));
  if (inspect)
    context.server.Get("/inspect/rtdb", [db](const httplib::Request& req, httplib::Response& res) {
      Path path;
      if (!rtdb::parsePath(req.get_param_value("path"), path)) return void(res.status = 400);
      res.set_content(db->inspect(path), "application/json");
    });
  // "/rtdb/<path>.json"; the root is "/rtdb/.json".
  const char* pattern = R"(/rtdb(/.*)?\.json)";
  auto target = [](const httplib::Request& req, httplib::Response& res, Path& path) {
    if (rtdb::parsePath(req.matches.size() > 1 ? req.matches[1].str() : std::string(), path)) return true;
    res.status = 400;
    res.set_content(nlohmann::json{{"error", "Invalid path: " + req.path}}.dump(), "application/json");
    return false;
  };
  auto silent = [](const httplib::Request& req) { return req.get_param_value("print") == "silent"; };

  context.server.Get(pattern, [db, target](const httplib::Request& req, httplib::Response& res) {
    Path path;
    if (!target(req, res, path)) return;
    std::optional<rtdb::Query> query;
    try {
      query = rtdb::parseQuery(req.params);
    } catch (const std::invalid_argument& e) {
      return send(res, {400, nlohmann::json{{"error", e.what()}}.dump(), {}}, false);
    }
    if (req.get_header_value("Accept").find("text/event-stream") != std::string::npos)
      return stream(*db, db, path, std::move(query), req, res);
    const bool wantEtag = req.get_header_value("X-Firebase-ETag") == "true";
    ServiceReply reply = db->get(path, query, db->authenticate(idToken(req)), wantEtag);
    reply.body = rooted(std::move(reply.body), req.get_header_value("Host"));
    send(res, reply, false);
  });
  context.server.Put(pattern, [db, target, silent](const httplib::Request& req, httplib::Response& res) {
    Path path;
    if (!target(req, res, path)) return;
    send(res, db->put(path, req.body, db->authenticate(idToken(req)), header(req, "if-match")), silent(req));
  });
  context.server.Patch(pattern, [db, target, silent](const httplib::Request& req, httplib::Response& res) {
    Path path;
    if (!target(req, res, path)) return;
    send(res, db->patch(path, req.body, db->authenticate(idToken(req))), silent(req));
  });
  context.server.Post(pattern, [db, target, silent](const httplib::Request& req, httplib::Response& res) {
    Path path;
    if (!target(req, res, path)) return;
    send(res, db->post(path, req.body, db->authenticate(idToken(req))), silent(req));
  });
  context.server.Delete(pattern, [db, target, silent](const httplib::Request& req, httplib::Response& res) {
    Path path;
    if (!target(req, res, path)) return;
    send(res, db->remove(path, db->authenticate(idToken(req)), header(req, "if-match")), silent(req));
  });
}

}  // namespace devserver
