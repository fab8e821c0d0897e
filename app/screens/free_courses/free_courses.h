#pragma once

#include <string>

#include "app/models/free_courses/free_course_items.h"
#include "engine/views/stateless_view.h"

namespace app {

// The free-course catalogue's exams, with their own bloc for the page's lifetime.
class FreeCourses final : public engine::StatelessView {
 public:
  explicit FreeCourses(std::string title) : title(std::move(title)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string title;
};

// One exam under its category heading; a tap opens its three tabs.
class FreeCoursesExamCard final : public engine::StatelessView {
 public:
  explicit FreeCoursesExamCard(models::FreeCoursesExamData exam) : exam(std::move(exam)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::FreeCoursesExamData exam;
};

}  // namespace app
