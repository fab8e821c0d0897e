#pragma once

#include <string>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// A scheduled item is available once its moment has passed; an unscheduled one always.
bool isContentAvailable(const models::CourseRecordData& item);
// Not free and the course not bought; an item without `free_flag` follows the purchase.
bool isContentLocked(const models::CourseRecordData& item, const models::AllCourseData& course);
bool isWatched(const models::CourseRecordData& item, const std::vector<std::string>& watchHistory);
// A folder's counts ("1 Video,", "  3 Files"); a count of "0" gives no text.
std::vector<std::string> folderCountTexts(const models::CourseRecordData& item);

struct FolderContentTileOptions {
  models::CourseRecordData item;
  models::AllCourseData course;
  std::vector<std::string> watchHistory;
  // The tile of a sub-folder list: a folder opens in its place.
  bool fromSubFolder = false;
};

// One content item of a folder course: thumbnail, title and a sub-title by its kind; a tap opens
// it when it is available and not locked.
class FolderCourseContentTile final : public engine::StatefulView, public FolderContentTileOptions {
 public:
  explicit FolderCourseContentTile(FolderContentTileOptions options) : FolderContentTileOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};
using SubFolderContentTile = FolderCourseContentTile;

}  // namespace app
