/*
 * Turns the choices made by StyleHelper into views for a folder course's card and its Overview
 * tab, so callers of these functions need not know the concrete class.
 */
#include "app/screens/folder_courses/folder_course_styles.h"

#include "app/helpers/style_helper.h"
#include "app/screens/folder_courses/folder_course_overview.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/quintaveo/quintaveo_folder_course_overview.h"
#include "app/screens/quintaveo/quintaveo_folder_level_course_tile.h"

namespace app {

engine::ViewRef folderLevelCourseCard(const models::AllCourseData& course, const std::string& initialParentId) {
  // The tile below takes its parent id from the choice rather than from the argument, so the value
  // StyleHelper returns is the one that counts.
  const FolderLevelCourseCardChoice choice = StyleHelper::getFolderLevelCourseCard(initialParentId);
  if (choice.card == FolderLevelCourseCard::quintaveoFolderLevelCourseTile)
    return std::make_shared<QuintaveoFolderLevelCourseTile>(course, choice.initialParentId, choice.buttonLabel);
  // Any other choice ends in the standard tile, with its remaining options left at their defaults.
  return std::make_shared<FolderLevelCourseTile>(course, FolderLevelCourseTileOptions{.initialParentId = choice.initialParentId});
}

engine::ViewRef customCourseOverviewScreen(const models::AllCourseData& course) {
  if (StyleHelper::getCustomCourseOverviewScreen() == CourseOverviewScreen::quintaveoFolderCourseOverview)
    return std::make_shared<QuintaveoFolderCourseOverview>(course);
  return std::make_shared<FolderLevelCourseOverViewScreen>(course);
}

}  // namespace app
