/*
 * Puts a screen under the five blocs that the folder pages share, and builds a course from a
 * handful of JSON fields.
 */
#pragma once

#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_bloc.h"
#include "app/models/json.h"
#include "tests/app/screens/logged_screen_fixture.h"

namespace app::testing {

// A folder-course screen in the headless tester under the app-wide folder blocs.
class FolderFixture : public LoggedScreenFixture {
 protected:
  // The blocs sit above the screen, so pages opened over it share their state with it. A test can
  // use this to let one page's answer reach another page's bloc.
  void show(engine::ViewRef screen) {
    showUnder({provide<FolderLevelCoursesBloc>(), provide<FolderCourseContentBloc>(), provide<SubFolderCoursesBloc>(),
               provide<SubFolderContentBloc>(), provide<PurchasedCourseBloc>()},
              std::move(screen));
  }

  static models::AllCourseData course(models::Json fields) { return models::AllCourseData::fromJson(fields); }
};

}  // namespace app::testing
