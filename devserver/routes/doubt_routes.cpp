/*
 * Answers three form posts about a student's question with sample replies. Each handler first runs
 * its required fields through one check, which writes the refusal itself. The ask and view-answer
 * handlers then load a sample, overwrite one key with the caller's own value and send it on.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::string field(const httplib::Request& req, const std::string& name) {
  // Only multipart parts are looked at, so a field sent URL-encoded reads as empty here, the same
  // as an absent one.
  return req.has_file(name) ? req.get_file_value(name).content : std::string();
}

// Form fields the service requires; a missing one is refused like the service does.
bool requireFields(const httplib::Request& req, httplib::Response& res, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // An empty value counts as missing. The first gap in the listed order is the one named, and
    // the caller must return at once because the reply is already written.
    if (field(req, name).empty()) {
      refuse(res, 400, std::string("Missing ") + name);
      return false;
    }
  }
  return true;
}

}  // namespace

void addDoubtRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  context.server.Post("/api/post/doubtnut_ask", [&data](const httplib::Request& req, httplib::Response& res) {
    if (!requireFields(req, res, {"image_url"})) return;
    Json question = data.read("doubtnut/ask").value_or(Json::object());
    question["question_image"] = field(req, "image_url");
    replyOk(res, question);
  });
  context.server.Post("/api/post/doubtnut_view_answer", [&data, &settings = context.settings](const httplib::Request& req, httplib::Response& res) {
    if (!requireFields(req, res, {"parent_id", "question_id"})) return;
    // The answer's video lies on this server, at whatever address it listens on.
    Json answer = served(data.read("doubtnut/view_answer").value_or(Json::object()), req, settings);
    answer["question_id"] = field(req, "question_id");
    replyOk(res, answer);
  });
  context.server.Post("/api/post/doubtnut_update_views", [](const httplib::Request& req, httplib::Response& res) {
    if (!requireFields(req, res, {"view_id", "engage_time", "video_time"})) return;
    // The three values are only required to be present; nothing is stored.
    replyOk(res, Json::array(), "Views updated");
  });
}

}  // namespace devserver
