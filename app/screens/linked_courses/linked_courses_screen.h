#pragma once

#include "app/models/catalogue/all_course_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The courses that partner institutes run for this one. Leaving it in any way, and coming back
// to it from a course, puts the own API base back.
class LinkedCoursesScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

class LinkedCourseCard final : public engine::StatelessView {
 public:
  explicit LinkedCourseCard(models::AllCourseData course) : course(std::move(course)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::AllCourseData course;
};

// Switches to the course's institute (waiting under the loader), then opens the course: a
// folder course of type "COURSE" its folder page, a classic course its "Recorded" and "Live"
// tabs. A refused or failed switch shows its text and opens nothing.
engine::Future<void> _viewCourse(engine::BuildContext& context, models::AllCourseData course);

// The switch for `course` under the loader; false (with the failure shown) when it did not happen.
engine::Future<bool> switchToLinkedCourse(engine::BuildContext& context, models::AllCourseData course);

}  // namespace app
