#pragma once

#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "engine/views/view.h"

namespace app {

// The card of one folder-level course in a list, by edition: the standard card, or the batch
// card of the editions that sell batches.
engine::ViewRef folderLevelCourseCard(const models::AllCourseData& course, const std::string& initialParentId = "-1");

// The page of a folder course's Overview tab, by theme.
engine::ViewRef customCourseOverviewScreen(const models::AllCourseData& course);

}  // namespace app
