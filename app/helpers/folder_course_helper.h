#pragma once

#include <string>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

struct ContentNavigationOptions {
  // The first-level tile and the Watch button: a folder opens on top of the list.
  bool initialNavigation = false;
};

// The two ways into a folder-level course: a catalogue entry (a course to its page, a folder to
// the folder browser) and a content item of a course (by its kind).
class FolderCourseHelper {
 public:
  FolderCourseHelper() = delete;

  // A bought course that needs the identity document passes the document screen first when the
  // profile has none. A failing profile request changes no screen and fails the future.
  static engine::Future<void> openCourse(engine::BuildContext& context, models::AllCourseData course,
                                         std::string initialParentId, bool hideOverview, bool replaceOnOpen);
  static engine::Future<void> handleContentNavigation(models::CourseRecordData item, engine::BuildContext& context,
                                                      models::AllCourseData course, bool fromSubFolder,
                                                      ContentNavigationOptions options = {});
};

}  // namespace app
