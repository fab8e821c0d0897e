#pragma once

#include <string>
#include <vector>

#include "app/blocs/folder_level_courses/folder_level_courses_event.h"
#include "app/models/content/course_record_data.h"

namespace app {

// What a loaded content list carries: the items shown, the course's watched videos, their
// count, whether another page may follow and whether it is a search result. Every field takes
// part in equality, so the state of a last, empty page (only has-more changes) still reaches
// the screen and stops its page loader.
struct FolderContentList {
  std::vector<models::CourseRecordData> items;
  std::vector<std::string> watchHistory;
  int count = 0;
  bool hasMore = true;
  bool isSearch = false;
  bool operator==(const FolderContentList&) const = default;
};

// The list bloc's page size: a shorter page is the last.
inline constexpr std::size_t kFolderContentPageSize = 20;

}  // namespace app
