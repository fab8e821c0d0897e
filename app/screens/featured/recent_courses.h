#pragma once

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The home's "Featured Courses" strip: the dashboard's featured courses, nothing until they come.
class RecentCourses final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A featured course in the strip: picture, name scrolling when long, four feature lines. A
// "COURSE" opens its page; anything else does nothing.
class HorizontalCoursesCard final : public engine::StatelessView {
 public:
  explicit HorizontalCoursesCard(models::AllCourseData course) : course(std::move(course)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::AllCourseData course;
};

}  // namespace app
