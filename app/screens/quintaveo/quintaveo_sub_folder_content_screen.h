#pragma once

#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The edition's folder page: "All", "Lectures", "Notes" and "Tests", each tab the folder's list
// on a bloc of its own, kept to its kind.
class QuintaveoSubFolderContentScreen final : public engine::StatelessView {
 public:
  QuintaveoSubFolderContentScreen(std::string folderId, std::string courseId, models::AllCourseData course)
      : folderId(std::move(folderId)), courseId(std::move(courseId)), course(std::move(course)) {}
  std::string folderId;
  std::string courseId;
  models::AllCourseData course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
