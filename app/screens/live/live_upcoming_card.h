#pragma once

#include "app/models/live/course_live_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// One live or upcoming class: its picture and title; live, "Watch " with its PDFs and the share
// icon; upcoming, when it starts. A lock sits on a class neither bought nor free.
class LiveUpcomingCard final : public engine::StatelessView {
 public:
  LiveUpcomingCard(models::CourseLiveData live, bool isLive) : live(std::move(live)), isLive(isLive) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::CourseLiveData live;
  bool isLive;
};

}  // namespace app
