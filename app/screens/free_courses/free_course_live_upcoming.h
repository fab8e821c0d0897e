#pragma once

#include "app/models/free_courses/free_course_items.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// An exam's live classes (live-only) or its live and upcoming classes, from the app-wide
// FreeCoursesBloc; each build reloads. Each tab shows only the states of its own list.
class FreeCourseLiveUpcoming final : public engine::StatefulView {
 public:
  FreeCourseLiveUpcoming(models::FreeCoursesExamData exam, bool isLiveOnly) : exam(std::move(exam)), isLiveOnly(isLiveOnly) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  models::FreeCoursesExamData exam;
  bool isLiveOnly;
};

// A live or upcoming class: its picture under the "Live" badge, its title, and "Watch " (and
// "View PDF") while live, or when it goes live.
class FreeCoursesLiveUpcomingCard final : public engine::StatelessView {
 public:
  explicit FreeCoursesLiveUpcomingCard(models::FreeCourseLiveUpcomingData item) : item(std::move(item)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::FreeCourseLiveUpcomingData item;
};

}  // namespace app
