/*
 * Puts a screen under the blocs that the detail screens look up, so that a test can show it
 * without starting the whole app. Two of the blocs, for demo items and for the dashboard, also
 * leave a pointer in the fixture when they are created, through which tests read states and send
 * events. Creation waits for the first lookup, so a test must show something that uses the bloc
 * before it touches the pointer.
 */
#pragma once

#include "app/blocs/course_demo/course_demo_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/featured_classes/featured_classes_bloc.h"
#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/blocs/instructors/instructors_bloc.h"
#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "tests/app/screens/catalogue/catalogue_fixture.h"

namespace app::testing {

// The catalogue's detail screens in the headless tester, under the app-wide blocs they use.
class ExtrasFixture : public CatalogueFixture {
 protected:
  void showScreen(engine::ViewRef screen) {
    using engine::BlocProvider;
    using engine::BuildContext;
    showUnder({provide<PaidCoursesBloc>(), provide<PurchasedCourseBloc>(), provide<FreeCoursesBloc>(), provide<InstructorsBloc>(),
               BlocProvider<CourseDemoBloc>({.create = [this](BuildContext&) {
                 // The provider gets the shared pointer and the fixture keeps a plain one, which
                 // does not keep the bloc alive.
                 auto bloc = std::make_shared<CourseDemoBloc>();
                 demo = bloc.get();
                 return bloc;
               }}),
               provide<FolderLevelCoursesBloc>(), provide<FolderCourseContentBloc>(), provide<RecordedPlayerBloc>(),
               BlocProvider<PdfOnPlayerBloc>({.create = [](BuildContext&) { return std::make_shared<PdfOnPlayerBloc>(); }}),
               provide<FeaturedClassesBloc>(),
               BlocProvider<DashboardBloc>({.create = [this](BuildContext&) {
                 // Unlike the other blocs created here by hand, this one is given the fixture's
                 // network.
                 auto bloc = std::make_shared<DashboardBloc>(network);
                 dashboard = bloc.get();
                 return bloc;
               }})},
              std::move(screen));
  }

  // Null until the bloc is created, and replaced when a later showScreen creates a new one.
  CourseDemoBloc* demo = nullptr;
  DashboardBloc* dashboard = nullptr;
};

}  // namespace app::testing
