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
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {BlocProvider<PaidCoursesBloc>({.create = [this](BuildContext&) { return std::make_shared<PaidCoursesBloc>(network); }}),
                       BlocProvider<PurchasedCourseBloc>({.create = [this](BuildContext&) { return std::make_shared<PurchasedCourseBloc>(network); }}),
                       BlocProvider<FreeCoursesBloc>({.create = [this](BuildContext&) { return std::make_shared<FreeCoursesBloc>(network); }}),
                       BlocProvider<InstructorsBloc>({.create = [this](BuildContext&) { return std::make_shared<InstructorsBloc>(network); }}),
                       BlocProvider<CourseDemoBloc>({.create = [this](BuildContext&) {
                         auto bloc = std::make_shared<CourseDemoBloc>();
                         demo = bloc.get();
                         return bloc;
                       }}),
                       BlocProvider<FolderLevelCoursesBloc>({.create = [this](BuildContext&) { return std::make_shared<FolderLevelCoursesBloc>(network); }}),
                       BlocProvider<FolderCourseContentBloc>({.create = [this](BuildContext&) { return std::make_shared<FolderCourseContentBloc>(network); }}),
                       BlocProvider<RecordedPlayerBloc>({.create = [this](BuildContext&) { return std::make_shared<RecordedPlayerBloc>(network); }}),
                       BlocProvider<PdfOnPlayerBloc>({.create = [](BuildContext&) { return std::make_shared<PdfOnPlayerBloc>(); }}),
                       BlocProvider<FeaturedClassesBloc>({.create = [this](BuildContext&) { return std::make_shared<FeaturedClassesBloc>(network); }}),
                       BlocProvider<DashboardBloc>({.create = [this](BuildContext&) {
                         auto bloc = std::make_shared<DashboardBloc>(network);
                         dashboard = bloc.get();
                         return bloc;
                       }})},
         .child = engine::Application({.home = std::move(screen)})}));
  }

  CourseDemoBloc* demo = nullptr;
  DashboardBloc* dashboard = nullptr;
};

}  // namespace app::testing
