/*
 * Puts a screen under the blocs that catalogue screens read, and gives tests a course built from
 * JSON. show() must run before paidCourses is used.
 */
#pragma once

#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/free_paid_course/free_paid_course_bloc.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/models/json.h"
#include "tests/app/screens/logged_screen_fixture.h"

namespace app::testing {

// A catalogue screen in the headless tester under the catalogue blocs.
class CatalogueFixture : public LoggedScreenFixture {
 protected:
  void show(engine::ViewRef screen) {
    showUnder({engine::BlocProvider<PaidCoursesBloc>({.create = [this](engine::BuildContext&) {
                 // Written out instead of using provide<>() to keep a pointer to the bloc that the
                 // screen uses.
                 auto bloc = std::make_shared<PaidCoursesBloc>(network);
                 paidCourses = bloc.get();
                 return bloc;
               }}),
               provide<PurchasedCourseBloc>(), provide<FreePaidCourseBloc>(), provide<FolderLevelCoursesBloc>(),
               provide<FolderCourseContentBloc>(),
               // the home a free enrolment ends on shows the live classes' timetable
               provide<TimetableVideoBloc>()},
              std::move(screen));
  }

  // Takes a whole JSON object, braces included.
  static models::AllCourseData course(const char* json) { return models::AllCourseData::fromJson(models::Json::parse(json)); }

  // Null until the provider creates the bloc. It does not own the bloc, so it is usable only while
  // the shown tree keeps that alive.
  PaidCoursesBloc* paidCourses = nullptr;
};

}  // namespace app::testing
