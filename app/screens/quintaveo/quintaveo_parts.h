#pragma once

#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/stateless_view.h"

// What the Quintaveo card and overview share.
namespace app::quintaveo {

// A classroom batch: `offline_flag` "1".
bool isOfflineBatch(const models::AllCourseData& course);
// A blue strip with a white title over a section.
engine::ViewRef sectionHeader(const std::string& title);
// A small green badge (a discount).
engine::ViewRef badge(const std::string& text);

}  // namespace app::quintaveo
