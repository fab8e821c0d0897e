#pragma once

#include <array>

namespace app {

// Which course tabs show and where. The positions follow the tab kinds in order: Overview, Live,
// Content, Courses, Tests, Demo, Feed, Telegram, All Doubts, My Doubts, Groups, VOD tabs.
struct CourseTabOrdering {
  std::array<bool, 13> switches{};
  std::array<int, 12> positions{};
  // The map of custom VOD tab labels (index to label view) arrives with the course tab views.

  bool operator==(const CourseTabOrdering&) const = default;
};

}  // namespace app
