/*
 * Answers the course lists and the folder tree from two sample documents, "catalogue/classic" and
 * "catalogue/folders", read again for each request. A handler picks a list by key or filter,
 * usually passes it through `mine` to mark what the student bought, and wraps it for the reply.
 * The free and linked lists go out unmarked, and the linked ones pass through served for their
 * enciphered addresses. sampleCourses joins the lists into one for look-ups by id, here and for
 * the purchase records.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/bought_items.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Takes the list by value so that a freshly built one can be moved into the reply.
Json listEnvelope(Json courses) {
  return Json{{"message", "Success"}, {"status", 200}, {"data", std::move(courses)}};
}

// Keeps the order of the list and gives an empty one when nothing fits, so an unknown id is
// answered with empty data and not an error. An entry without the key reads as "" and is kept when
// the value asked for is empty.
Json byKey(const Json& list, const char* key, const std::string& value) {
  Json kept = Json::array();
  for (const auto& entry : list)
    if (entry.value(key, "") == value) kept.push_back(entry);
  return kept;
}

}  // namespace

Json sampleCourses(const DataStore& data) {
  const Json classic = data.read("catalogue/classic").value_or(Json::object());
  const Json folders = data.read("catalogue/folders").value_or(Json::object());
  // The order decides which record wins when lists share an id: byId in bought_items.cpp takes the
  // first, so the main courses go before the free, linked and folder ones. Here byKey would return
  // them all.
  Json all = classic.value("courses", Json::array());
  for (const char* list : {"free_paid", "linked"})
    for (const auto& course : classic.value(list, Json::array())) all.push_back(course);
  // Needs a name of its own: items() only refers to the object it walks, and a temporary would be
  // gone before the loop began.
  const Json tree = folders.value("children", Json::object());
  // The tree is stored flat, one list for each parent id, so a single pass reaches deep folders
  // without recursion. Folders are collected along with the courses in them.
  for (const auto& [parent, children] : tree.items())
    for (const auto& child : children) all.push_back(child);
  return all;
}

void addCatalogueRoutes(RouteContext& context) {
  auto& server = context.server;
  const DataStore& data = context.data;
  auto classic = [&data] { return data.read("catalogue/classic").value_or(Json::object()); };
  auto folders = [&data] { return data.read("catalogue/folders").value_or(Json::object()); };
  // The courses as the asking student sees them: those bought here are marked bought.
  auto mine = [&book = context.purchases](const httplib::Request& req, Json courses) {
    // Works on the copy the handler passed in, so the sample stays unmarked for the next student.
    // Without purchases the list comes back unchanged.
    markBoughtCourses(courses, book.coursesOf(askingStudent(req)));
    return courses;
  };

  // The whole list, or the courses of one sub-category by `exam_name`. A request made for a
  // linked institute's course is answered with that institute's list.
  server.Get("/api/get/courselist", [classic, mine, &settings = context.settings](const httplib::Request& req, httplib::Response& res) {
    // Presence alone decides, even with an empty value, and it comes before the exam filter, which
    // linked lists ignore.
    if (req.has_param("linked_course_id")) {
      if (req.get_param_value("lc_app_api_url").empty()) {
        refuse(res, 400, "lc_app_api_url is required with linked_course_id");
        return;
      }
      replyJson(res, 200, listEnvelope(served(classic().value("linked", Json::array()), req, settings)));
      return;
    }
    const Json courses = classic().value("courses", Json::array());
    const std::string exam = req.get_param_value("exam_name");
    // An empty exam_name must skip the filter: byKey would otherwise keep just the courses that
    // have no sub_exam_category.
    replyJson(res, 200, listEnvelope(mine(req, exam.empty() ? courses : byKey(courses, "sub_exam_category", exam))));
  });
  server.Get("/api/get/freecourselist", [classic](const httplib::Request&, httplib::Response& res) {
    replyJson(res, 200, listEnvelope(classic().value("free_paid", Json::array())));
  });
  // Each linked course names its institute's API (the partner base on this server), enciphered.
  server.Get("/api/get/linked_course_list", [classic, &settings = context.settings](const httplib::Request& req,
                                                                                  httplib::Response& res) {
    replyJson(res, 200, listEnvelope(served(classic().value("linked", Json::array()), req, settings)));
  });
  // An exam without sub-categories answers with an empty list.
  server.Get("/api/get/coursesubcategories_by_exam", [classic](const httplib::Request& req, httplib::Response& res) {
    const Json subs = classic().value("sub_categories", Json::object());
    replyJson(res, 200, Json{{"status", 200}, {"msg", "ok"},
                             {"data", subs.value(req.get_param_value("exam"), Json::array())}, {"message", "Success"}});
  });
  // The real back-end sends this one without marking it as JSON.
  server.Get("/api/get/course_by_id", [&data, mine](const httplib::Request& req, httplib::Response& res) {
    // Searches the joined list, so linked and folder courses are found by id too. The reply holds
    // a list even for a single course.
    const Json found = mine(req, byKey(sampleCourses(data), "id", req.get_param_value("id")));
    res.status = 200;
    res.set_content(Json{{"message", "Success"}, {"msg", "ok"}, {"status", 200}, {"data", found}}.dump(), "text/html");
  });
  server.Get("/api/get/coursenew_by_idv2", [&data, mine](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, listEnvelope(mine(req, byKey(sampleCourses(data), "id", req.get_param_value("id")))));
  });

  // The folder tree: folders and courses by the folder that holds them ("-1" the top).
  server.Get("/api/get/folder_courses", [folders, mine](const httplib::Request& req, httplib::Response& res) {
    // The parent id is the key itself: "-1" picks the list at the top, and an id that holds
    // nothing gives an empty list.
    replyJson(res, 200, listEnvelope(mine(req, folders().value("children", Json::object()).value(req.get_param_value("parent_id"), Json::array()))));
  });
  server.Get("/api/get/freecourselistnew", [folders](const httplib::Request&, httplib::Response& res) {
    replyJson(res, 200, listEnvelope(folders().value("free", Json::array())));
  });
  server.Get("/api/get/courselistnewv2", [folders, mine](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, listEnvelope(mine(req, folders().value("by_exam", Json::object()).value(req.get_param_value("exam_id"), Json::array()))));
  });
  server.Get("/api/get/get_sub_folder_courses", [folders, mine](const httplib::Request& req, httplib::Response& res) {
    // Only checks that a userid was sent; the marking goes by askingStudent, which prefers the
    // User-ID header.
    if (req.get_param_value("userid").empty()) {
      refuse(res, 400, "userid is required");
      return;
    }
    // The same tree as folder_courses, with the parent's id under another parameter name.
    replyJson(res, 200, listEnvelope(mine(req, folders().value("children", Json::object()).value(req.get_param_value("course_id"), Json::array()))));
  });
  // A folder's parent id and the parent itself; an unknown folder sits at the top.
  server.Get("/api/get/parent_folder_courses", [folders](const httplib::Request& req, httplib::Response& res) {
    const Json parents = folders().value("parents", Json::object());
    Json parent = parents.value(req.get_param_value("current_folder_id"), Json{{"parent_id", "-1"}, {"data", Json::array()}});
    Json reply{{"message", "Success"}, {"status", 200}};
    // Lays the entry's keys beside the message and status, where a key of the same name would
    // replace them. For an unknown folder the reply is message, status 200, parent_id "-1" and an
    // empty data list, so the stored entries should have those last two keys as well.
    reply.update(parent);
    replyJson(res, 200, reply);
  });
}

}  // namespace devserver
