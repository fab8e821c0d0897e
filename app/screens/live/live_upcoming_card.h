#pragma once

#include "app/models/live/course_live_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// One live or upcoming class: live, its title and "Watch "; upcoming, its title and when it
// starts. A lock sits on a class neither bought nor free.
class LiveUpcomingCard final : public engine::StatelessView {
 public:
  LiveUpcomingCard(models::CourseLiveData live, bool isLive) : live(std::move(live)), isLive(isLive) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::CourseLiveData live;
  bool isLive;
};

}  // namespace app
