#pragma once

#include <vector>

#include "app/config/course_tab_ordering.h"
#include "app/config/edition_pieces.h"

namespace app {

// Rules and defaults shared by every edition. The remaining rules (remote configuration, course
// refresh, download and Referer rules, default tiles) join here with their features.
class DefaultConfig {
 public:
  DefaultConfig() = delete;

  // Review mode: a tester or a guest session. Read afresh on every call.
  static bool inReviewMode();

  // The side drawer: the standard entries with the edition's own ones after "Profile".
  static std::vector<NavDrawerItem> navItems(const std::vector<NavDrawerItem>& editionItems);

  // Switches 1, 2 and 12 on, positions 0 … 11, no custom VOD labels.
  static const CourseTabOrdering& courseTabOrdering();
};

}  // namespace app
