/*
 * Reads a folder course's content with GET requests that all take their options from queryOptions,
 * and so share the catalogue limits. Listing a folder may take two requests, the first to learn
 * the root folder's id, which is then written back into the caller's queries. The other two
 * lookups need one request each and take their queries by value.
 */
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/content/content_parent_data.h"
#include "app/models/json.h"

// A folder course's content tree: one folder's items, the chain of folders above one, and the
// course's watched videos.
namespace app {

using engine::Future;
using models::CourseRecordData;
using models::Json;

namespace {

RequestOptions queryOptions(Json queries) {
  return RequestOptions{.queries = models::JsonValue(std::move(queries)), .limits = kCatalogueLimits};
}

// The reply's items; none when it carries no `data`.
std::optional<std::vector<CourseRecordData>> contentItems(const Json& reply) {
  models::requireMap(reply, "folder content reply");
  const Json* data = models::findKey(reply, "data");
  // Absent or null data gives nullopt, while an empty list gives an empty vector, so callers can
  // tell the two apart.
  if (!data || data->is_null()) return std::nullopt;
  if (!data->is_array()) throw models::JsonReadError("\"data\": expected a list of items");
  std::vector<CourseRecordData> items;
  items.reserve(data->size());
  for (const auto& item : *data) items.push_back(CourseRecordData::fromJson(item));
  return items;
}

}  // namespace

// The queries are taken by reference and changed: after a root lookup parent_id holds the real id,
// so reusing the object skips that lookup. They are also read after a suspension, so the object
// must outlive the returned future.
Future<std::optional<std::vector<CourseRecordData>>> NetworkHelper::getFolderLevelCoursesContent(Json& queries) {
  constexpr const char* kLabel = "getFolderLevelCoursesContentData";
  constexpr const char* kPath = "get/folder_contentsv3";
  if (queries.is_object() && queries.contains("parent_id") && models::textForm(models::JsonValue(queries["parent_id"])) == "-1") {
    // "-1" names the course's root folder: its id is asked first and then used.
    auto rootOptions = queryOptions(queries);
    // These options hold a copy of the queries, which are needed again for the second request.
    auto root = co_await call(kLabel, RequestType::GET, kPath, std::move(rootOptions));
    const auto roots = contentItems(replyJson(root));
    if (!roots || roots->empty()) throw models::JsonReadError("the course has no root folder");
    // Only the first item counts as the root. If its id is 57, the second request goes out with
    // parent_id "57" in place of "-1".
    queries["parent_id"] = models::textForm(roots->front().id);
  }
  auto options = queryOptions(queries);
  auto reply = co_await call(kLabel, RequestType::GET, kPath, std::move(options));
  co_return contentItems(replyJson(reply));
}

Future<std::optional<std::vector<models::ContentParentData>>> NetworkHelper::getContentFolderParent(Json queries) {
  auto options = queryOptions(std::move(queries));
  auto reply = co_await call("getFolderLevelData", RequestType::GET, "get/parent_folder_contents", std::move(options));
  co_return models::FolderCourseContentParent::fromJson(replyJson(reply)).data;
}

Future<std::vector<std::string>> NetworkHelper::getPlayedVideos(Json queries) {
  auto options = queryOptions(std::move(queries));
  auto reply = co_await call("getPlayedVideos", RequestType::GET, "get/getVideoCompletion", std::move(options));
  const Json map = replyJson(reply);
  // A reply without data passes a null value on to completedVideoIds instead of failing here.
  co_return completedVideoIds(map.is_object() && map.contains("data") ? map["data"] : Json());
}

}  // namespace app
