#pragma once

#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The Quintaveo batch card of a folder-level list: online batches on white with a free trial and
// "Buy Now", classroom batches on dark with "BOOK A SEAT".
class QuintaveoFolderLevelCourseTile final : public engine::StatelessView {
 public:
  QuintaveoFolderLevelCourseTile(models::AllCourseData course, std::string initialParentId,
                                 std::optional<std::string> exploreText = std::nullopt)
      : course(std::move(course)), initialParentId(std::move(initialParentId)), exploreText(std::move(exploreText)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::AllCourseData course;
  std::string initialParentId;
  std::optional<std::string> exploreText;
};

}  // namespace app
