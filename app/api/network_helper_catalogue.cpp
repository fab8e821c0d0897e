/*
 * Fetches course lists, single courses and the folder tree. Most list calls hand their label, path
 * and queries to courseList, which sends the request with the catalogue's limits and lets
 * courseListFromReply build the records. Single-course calls pick the first entry of the reply's
 * data themselves. Two calls walk up the folder tree by the reply's parent_id, where "-1" stands
 * for the top. Nothing is cached here, so each call sends at least one request.
 */
#include "app/api/course_list_reply.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/config/flavor_config.h"
#include "app/models/catalogue/all_course_response.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/catalogue/course_sub_category_data.h"
#include "app/models/json.h"
#include "engine/core/worker_pool.h"

// The classic and folder course catalogue: course lists, single courses and the folder tree.
namespace app {

using engine::Future;
using models::AllCourseData;
using models::Json;
using platform::HttpResponse;

namespace {

using Courses = std::vector<AllCourseData>;

// The course lists are the API's biggest replies.
RequestOptions catalogueQuery(Json queries) {
  // kCatalogueLimits replaces the default limits, so a list request built with plain
  // RequestOptions would not get the larger allowance.
  return RequestOptions{.queries = models::JsonValue(std::move(queries)), .limits = kCatalogueLimits};
}

// The helper is taken by value, so the running coroutine has its own copy and does not depend on
// the caller's object. Label, path and queries are owned the same way.
Future<Courses> courseList(NetworkHelper api, std::string label, std::string path, Json queries) {
  auto options = catalogueQuery(std::move(queries));
  auto reply = co_await api.call(std::move(label), RequestType::GET, std::move(path), std::move(options));
  co_return co_await courseListFromReply(std::move(reply));
}

// The text form of a folder reply's `parent_id`; none when the reply is not a map holding one.
std::optional<std::string> parentIdOf(const Json& reply) {
  // The contains check must come first: operator[] on a const Json is undefined for a missing key.
  if (!reply.is_object() || !reply.contains("parent_id")) return std::nullopt;
  return models::textForm(models::JsonValue(reply["parent_id"]));
}

// Makes a stand-alone folder record that carries just a parent id and an empty name. Going through
// fromJson fills the other fields as for a reply that lacks them.
AllCourseData folderAt(const std::string& parentId) {
  return AllCourseData::fromJson(Json{{"parent_id", parentId}, {"course_name", ""}});
}

}  // namespace

Future<Courses> NetworkHelper::getAllCourse(Json queries) {
  return courseList(*this, "getAllCourse", "get/courselist", std::move(queries));
}

Future<Courses> NetworkHelper::getFreePaidCourse(Json queries) {
  return courseList(*this, "getFreePaidCourse", "get/freecourselist", std::move(queries));
}

// The reply holds subcategories rather than courses, so it is sent with plain options and parsed
// right here instead of through courseList.
Future<std::vector<models::CourseSubCategoryDataModel>> NetworkHelper::getCourseSubCategories(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await call("getCourseSubCategories", RequestType::GET, "get/coursesubcategories_by_exam",
                             std::move(options));
  co_return models::CourseSubCategoryResponseModel::fromJson(replyJson(reply)).data;
}

Future<Courses> NetworkHelper::getCourseById(Json queries) {
  auto options = catalogueQuery(std::move(queries));
  auto reply = co_await call("getCourseById", RequestType::GET, "get/course_by_id", std::move(options));
  // The server does not mark this reply as JSON: it is decoded from its text, on a worker like
  // every course list.
  auto build = [body = std::move(reply.body)] { return models::CourseByIdResponseModel::fromRawJson(body).data; };
  // The closure owns the body text that was moved into it, so the worker reads nothing from the
  // reply or from this coroutine's frame.
  auto courses = engine::runOnWorker(std::move(build));  // named: a temporary inside co_await is unsafe on g++ 12
  co_return co_await courses;
}

// The endpoint answers with a list, from which the first entry is returned. A missing, mistyped or
// empty "data" throws, and the emptiness check also protects front(), which is undefined on an
// empty array.
Future<AllCourseData> NetworkHelper::getFolderCourseById(Json queries) {
  auto options = catalogueQuery(std::move(queries));
  auto reply = co_await call("getFolderCourseById", RequestType::GET, "get/coursenew_by_idv2", std::move(options));
  const Json map = replyJson(reply);
  models::requireMap(map, "folder course reply");
  const auto found = map.find("data");
  if (found == map.end() || !found->is_array() || found->empty())
    throw models::JsonReadError("\"data\": expected a list of courses");
  co_return AllCourseData::fromJson(found->front());
}

Future<Courses> NetworkHelper::getLinkedCourses() {
  // The list of linked institutes lives on the edition's own base, whichever base is current.
  auto options = catalogueQuery(Json{{"start", "-1"}});
  // Must be set before the call, because options is moved into it.
  options.newBaseUrl = FlavorConfig::instance().baseUrlAlias;
  auto reply = co_await call("getLinkedCourses", RequestType::GET, "get/linked_course_list", std::move(options));
  co_return co_await courseListFromReply(std::move(reply));
}

Future<Courses> NetworkHelper::getFolderLevelCourses(Json queries) {
  return courseList(*this, "getFolderLevelCourses", "get/folder_courses", std::move(queries));
}

Future<Courses> NetworkHelper::getFreeFolderLevelCourses(Json queries) {
  return courseList(*this, "getFreeFolderLevelCourses", "get/freecourselistnew", std::move(queries));
}

Future<Courses> NetworkHelper::getFilterFolderLevelCourses(Json queries) {
  return courseList(*this, "getFilterFolderLevelCourses", "get/courselistnewv2", std::move(queries));
}

// Returns the whole response, not just its course list, so it uses courseResponseFromReply in
// place of courseList.
Future<models::AllCourseResponse> NetworkHelper::getSubFolderCourses(Json queries) {
  auto options = catalogueQuery(std::move(queries));
  auto reply = co_await call("getSubFolderCourses", RequestType::GET, "get/get_sub_folder_courses", std::move(options));
  co_return co_await courseResponseFromReply(std::move(reply));
}

// Works in two requests: the first finds the current folder's parent id, the second lists the
// folders under that parent. If the first reply has parent_id 12, the second asks
// get/folder_courses with parent_id "12". Without an id there is nothing to list, so it throws.
Future<Courses> NetworkHelper::getFolderLevelCoursesParent(Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto parent = co_await call("getFolderLevelCoursesParent", RequestType::GET, "get/parent_folder_courses",
                              std::move(options));
  const auto parentId = parentIdOf(replyJson(parent));
  if (!parentId) throw models::JsonReadError("\"parent_id\" is missing");
  Json siblings{{"parent_id", *parentId}};
  co_return co_await courseList(*this, "getFolderLevelCoursesParent", "get/folder_courses", std::move(siblings));
}

// Finds the folder one level up. A reply whose parent_id is "-1" gives the top folder at once;
// otherwise the first entry of "data" is used.
Future<AllCourseData> NetworkHelper::getCurrentFolderParentId(std::string currentFolderId) {
  RequestOptions options{.queries = models::JsonValue(Json{{"current_folder_id", std::move(currentFolderId)}})};
  auto reply = co_await call("getCurrentFolderParentId", RequestType::GET, "get/parent_folder_courses", std::move(options));
  const Json map = replyJson(reply);
  const auto parentId = parentIdOf(map);
  // Comparing the optional with the text is false when it is empty, so a reply without a parent_id
  // goes on to the lookup below.
  if (parentId == "-1") co_return folderAt("-1");
  // at() throws for a missing key, a wrong type or an empty list, and the handler then builds the
  // folder from the id alone. With parent_id "7" and an empty "data" the result is folder "7";
  // with no parent_id it is "-1". The reply is decoded before the try, so a failure there still
  // reaches the caller.
  try {
    co_return AllCourseData::fromJson(map.at("data").at(0));
  } catch (const std::exception&) {
    // Without a readable parent the student still gets one level up.
    co_return folderAt(parentId.value_or("-1"));
  }
}

}  // namespace app
