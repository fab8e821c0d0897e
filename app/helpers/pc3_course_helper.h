#pragma once

#include <memory>

#include "app/models/catalogue/all_course_data.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

struct ConfigurationModel;

// Opens a classic course: its tabs follow the course's own switches, whether it is bought and
// the stored remote configuration.
class PC3CourseHelper {
 public:
  PC3CourseHelper() = delete;

  // The tabs in their order. Fails with models::JsonReadError when the course id is not text or
  // `vod_courses` is neither text nor null.
  static TabLayoutTabs courseTabs(const models::AllCourseData& course, const ConfigurationModel* configuration);
  // Reads the stored configuration, then pushes the tab page.
  static engine::Future<void> viewCourse(engine::BuildContext& context, models::AllCourseData course);
};

}  // namespace app
