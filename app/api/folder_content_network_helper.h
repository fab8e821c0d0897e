#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/content_parent_data.h"

namespace app {

// The endpoints of a folder course's content tree, on the same light handle as NetworkHelper.
class FolderContentNetworkHelper : public NetworkHelper {
 public:
  FolderContentNetworkHelper() = default;
  explicit FolderContentNetworkHelper(const NetworkHelper& network) : NetworkHelper(network) {}

  // One folder's items (start, course_id, parent_id[, type]), none when the reply has no
  // `data`. A `parent_id` of "-1" asks for the course's root folder first and writes its id into
  // `queries`, which the caller keeps alive until the call ends.
  engine::Future<std::optional<std::vector<models::CourseRecordData>>> getFolderLevelCoursesContent(models::Json& queries);
  // The folders above `current_folder_id` (start, course_id); none when the reply has no `data`.
  engine::Future<std::optional<std::vector<models::ContentParentData>>> getContentFolderParent(models::Json queries);
  // The course's completed videos (item_id, item_type "10"); empty when `data` is no map.
  engine::Future<std::vector<std::string>> getPlayedVideos(models::Json queries);
};

}  // namespace app
