/*
 * Runs the students' doubts and their comments as a discussion held in memory. The sample document
 * is loaded once, when the routes are added, and the handlers share that one copy through a shared
 * pointer. Posting and removing change this copy under its mutex and are not written back to the
 * data store, so a restart begins again from the sample. Listing filters the same copy, which is
 * why a new post shows up in the next request.
 */
#include <ctime>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// A multipart part is tried first, then an ordinary parameter, so the handlers accept a multipart
// form as well as query parameters. A field found in neither place reads as empty text.
std::string field(const httplib::Request& req, const std::string& name) {
  if (req.has_file(name)) return req.get_file_value(name).content;
  return req.get_param_value(name);
}

// The server may run handlers on several threads, so localtime_r fills a local struct instead of
// the buffer that localtime shares. The text is 19 characters for a four-digit year, well within
// the 32 bytes.
std::string nowText() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

void replyList(httplib::Response& res, const Json& list) {
  replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}});
}

// The sample's doubts and comments with what students posted and removed since.
struct Discussion {
  // Must be held for any use of doc or nextId once the routes are running.
  std::mutex mutex;
  // Reading also needs the lock: operator[] on this non-const document inserts a null entry when
  // the key is absent, so even a listing can change it.
  Json doc;
  int nextId = 1;

  // Doubts and comments draw on the same counter, so a doubt numbered 100001 is followed by, say,
  // a comment numbered 100002. The caller must already hold the mutex, as the counter is not
  // atomic.
  std::string newId() { return std::to_string(100000 + nextId++); }
};

// Removes the entry of `list` with `id` when the asking student wrote it.
void removeOwn(Discussion& discussion, const char* list, const std::string& id, const std::optional<std::string>& asker,
               httplib::Response& res) {
  // An asker without a session is turned away before the lock is taken, and whether the id exists
  // is not revealed.
  if (!asker) return refuse(res, 401, "Not signed in");
  std::lock_guard lock(discussion.mutex);
  Json& entries = discussion.doc[list];
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->value("id", "") != id) continue;
    // The asker is compared with the user_id stored in the entry, and this must come before the
    // erase. The first entry with a matching id decides the outcome.
    if (it->value("user_id", "") != *asker) return refuse(res, 403, "Only your own posts can be removed");
    // Erasing invalidates the iterator, so the function has to return at once instead of
    // continuing the loop.
    entries.erase(it);
    return replyOk(res, nullptr, "Removed");
  }
  refuse(res, 404, "Not found");
}

}  // namespace

// The handlers each copy the shared pointer, which keeps the discussion alive after this function
// returns. The settings and the account book are held by reference and must outlive the server.
void addDiscussionRoutes(RouteContext& context) {
  auto discussion = std::make_shared<Discussion>();
  discussion->doc = context.data.read("doubts/discussion").value_or(Json::object());
  const BackendSettings& settings = context.settings;
  AccountBook& book = context.accounts;

  context.server.Get("/api/doubt/get_doubt_list", [discussion, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string course = field(req, "course_id"), user = field(req, "user_id");
    // Both filters must be stated; a client that wants no filter has to send "-1". Course 5 with
    // user "-1" lists all doubts of course 5, and "-1" for both lists everything.
    if (course.empty() || user.empty()) return refuse(res, 400, "course_id and user_id are required");
    Json list = Json::array();
    std::lock_guard lock(discussion->mutex);
    // Newest first; "-1" is every course (the home tiles) or every student.
    const Json& doubts = discussion->doc["doubts"];
    // Walking backwards gives the newest first only because add_doubt appends at the end;
    // inserting elsewhere would break the order.
    for (auto it = doubts.rbegin(); it != doubts.rend(); ++it) {
      if (course != "-1" && it->value("course_id", "") != course) continue;
      if (user != "-1" && it->value("user_id", "") != user) continue;
      list.push_back(*it);
    }
    // The reply is built from copied entries, but the lock is held until the handler returns.
    replyList(res, served(list, req, settings));
  });

  context.server.Get("/api/doubt/get_doubt_exams", [discussion](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(discussion->mutex);
    replyList(res, discussion->doc.value("exams", Json::array()));
  });

  context.server.Get("/api/get/getteacherbycourse", [discussion](const httplib::Request& req, httplib::Response& res) {
    const std::string course = field(req, "courseid");
    if (course.empty()) return refuse(res, 400, "courseid is required");
    std::lock_guard lock(discussion->mutex);
    const Json teachers = discussion->doc["teachers"].value(course, Json::array());
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", teachers}});
  });

  context.server.Get("/api/doubt/get_doubt_comments", [discussion, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string doubt = field(req, "doubt_id");
    if (doubt.empty()) return refuse(res, 400, "doubt_id is required");
    Json list = Json::array();
    std::lock_guard lock(discussion->mutex);
    // Comments keep their stored order, oldest first, unlike doubts. An unknown doubt id gives an
    // empty list, not a 404.
    for (const auto& comment : discussion->doc["comments"])
      if (comment.value("doubt_id", "") == doubt) list.push_back(comment);
    replyList(res, served(list, req, settings));
  });

  context.server.Post("/api/doubt/add_doubt", [discussion](const httplib::Request& req, httplib::Response& res) {
    // Only the text is required; the other fields are stored as empty text when the request leaves
    // them out.
    if (field(req, "doubt").empty()) return refuse(res, 400, "doubt is required");
    std::lock_guard lock(discussion->mutex);
    const std::string id = discussion->newId();
    // If the sample has no doubts, the key starts as null and push_back turns it into an array.
    discussion->doc["doubts"].push_back(Json{{"id", id},
                                              {"doubt", field(req, "doubt")},
                                              {"exam_id", field(req, "exam_id")},
                                              {"user_id", field(req, "user_id")},
                                              {"user_name", field(req, "user_name")},
                                              {"course_id", field(req, "course_id")},
                                              {"teacher_id", field(req, "teacher_id")},
                                              {"teacher_name", field(req, "teacher_name")},
                                              {"image", field(req, "image_url")},
                                              {"status", "1"},
                                              {"timestamp", std::to_string(std::time(nullptr))},
                                              {"datetime", nowText()}});
    replyOk(res, Json{{"id", id}}, "Doubt added");
  });

  context.server.Post("/api/doubt/add_doubt_comment", [discussion](const httplib::Request& req, httplib::Response& res) {
    const std::string doubt = field(req, "doubt_id");
    if (doubt.empty() || field(req, "comment").empty()) return refuse(res, 400, "doubt_id and comment are required");
    std::lock_guard lock(discussion->mutex);
    bool known = false;
    // The lock is held from this check to the push below, so the doubt cannot be removed in
    // between. Commenting on a doubt that was already removed gives a 404.
    for (const auto& entry : discussion->doc["doubts"]) known = known || entry.value("id", "") == doubt;
    if (!known) return refuse(res, 404, "No such doubt");
    const std::string id = discussion->newId();
    discussion->doc["comments"].push_back(Json{{"id", id},
                                                {"doubt_id", doubt},
                                                {"comment", field(req, "comment")},
                                                {"user_id", field(req, "user_id")},
                                                {"user_name", field(req, "user_name")},
                                                {"image", field(req, "image_url")},
                                                {"status", "1"},
                                                {"timestamp", std::to_string(std::time(nullptr))},
                                                {"datetime", nowText()}});
    replyOk(res, Json{{"id", id}}, "Comment added");
  });

  context.server.Post("/api/doubt/remove_doubt", [discussion, &book](const httplib::Request& req, httplib::Response& res) {
    // The asker's identity comes from the session behind the Authorization header, not from a
    // user_id field in the request.
    removeOwn(*discussion, "doubts", field(req, "doubt_id"), sessionUserId(book, req.get_header_value("Authorization")), res);
  });

  context.server.Post("/api/doubt/remove_doubt_comment", [discussion, &book](const httplib::Request& req, httplib::Response& res) {
    // Same ownership rule as for doubts: the comment's writer may remove it, but the writer of the
    // doubt it belongs to may not, unless they are the same user.
    removeOwn(*discussion, "comments", field(req, "comment_id"), sessionUserId(book, req.get_header_value("Authorization")),
              res);
  });
}

}  // namespace devserver
