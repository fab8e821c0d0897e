#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The live and upcoming classes of the student's bought courses, one live card each; asked for
// when the screen is made.
class VideoTimetable final : public engine::StatefulView {
 public:
  VideoTimetable(std::string title, bool showAppBar) : title(std::move(title)), showAppBar(showAppBar) {}
  std::string title;
  bool showAppBar;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
