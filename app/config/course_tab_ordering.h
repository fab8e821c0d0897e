#pragma once

#include <array>
#include <map>

#include "engine/views/view.h"

namespace app {

// Which course tabs show and where. The positions follow the tab kinds in order: Overview, Live,
// Content, Courses, Tests, Demo, Feed, Telegram, All Doubts, My Doubts, Groups, VOD tabs.
struct CourseTabOrdering {
  std::array<bool, 13> switches{};
  std::array<int, 12> positions{};
  // Custom labels of VOD tabs by the VOD entry's index (0-based); the others read the VOD title
  // and their number.
  std::map<int, engine::ViewRef> vodTabLabels;

  bool operator==(const CourseTabOrdering&) const = default;
};

}  // namespace app
