#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/live/course_live_data.h"
#include "engine/views/view.h"

namespace app {

// The kinds of tab a folder course can have, in their default order.
enum class FolderCourseTabKind { overview, live, content, courses, tests, demo, feed, telegram, allDoubts, myDoubts, groups, vod };

// One tab: what its page shows and its label. The page is made by the course page from this.
struct FolderCourseTab {
  FolderCourseTabKind kind = FolderCourseTabKind::content;
  std::string label;
  engine::ViewRef customLabel{};  // a VOD tab's own label view, when the edition gives one
  std::string vodCourseId{};      // a VOD tab's course, as the entry reads (untrimmed)
  bool operator==(const FolderCourseTab&) const = default;
};

// Every state names the course it is about, so a course page shows only its own tab set.
struct FolderCourseContentInitial {
  bool operator==(const FolderCourseContentInitial&) const = default;
};
struct FolderLevelCourseContentLoading {
  std::string courseId;
  bool operator==(const FolderLevelCourseContentLoading&) const = default;
};
struct FolderLevelCourseContentLoaded {
  std::string courseId;
  std::vector<FolderCourseTab> tabs;   // in tab order
  models::CourseLiveUpcomingData live;  // handed to the Live tab, which then fetches nothing
  bool operator==(const FolderLevelCourseContentLoaded&) const = default;
};
struct FolderLevelCourseContentError {
  std::string courseId;
  std::string message;
  bool operator==(const FolderLevelCourseContentError&) const = default;
};

using FolderCourseContentState = std::variant<FolderCourseContentInitial, FolderLevelCourseContentLoading,
                                              FolderLevelCourseContentLoaded, FolderLevelCourseContentError>;

}  // namespace app
