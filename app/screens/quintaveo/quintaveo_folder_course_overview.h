#pragma once

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// The Quintaveo theme's Overview tab of a folder course: the two plans, the description, the
// demo videos, the faculties and the questions, above a fixed price bar.
class QuintaveoFolderCourseOverview final : public engine::StatefulView {
 public:
  explicit QuintaveoFolderCourseOverview(models::AllCourseData course) : course(std::move(course)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  models::AllCourseData course;
};

}  // namespace app
