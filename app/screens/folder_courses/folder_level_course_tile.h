#pragma once

#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// `price_without_gst` when it is set and not "-1", else `price`.
std::string shownFolderCoursePrice(const models::AllCourseData& course);
// `price` read as a number above 0.
bool hasPositivePrice(const models::AllCourseData& course);

struct FolderLevelCourseTileOptions {
  std::string initialParentId = "-1";
  std::optional<int> maxLines{};  // of the course name; none: unlimited
  bool replaceOnOpen = false;     // the opened page takes this screen's place
  bool hideOverview = false;
};

// The standard folder-course card: picture, name, price row for a course not bought, share.
class FolderLevelCourseTile final : public engine::StatelessView, public FolderLevelCourseTileOptions {
 public:
  FolderLevelCourseTile(models::AllCourseData course, FolderLevelCourseTileOptions options = {})
      : FolderLevelCourseTileOptions(std::move(options)), course(std::move(course)) {}
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
