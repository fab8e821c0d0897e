#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/blocs/folder_content/sub_folder_content_bloc.h"
#include "app/blocs/folder_course_content/folder_course_content_bloc.h"
#include "app/blocs/folder_level_courses/folder_level_courses_bloc.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/sub_folder_courses/sub_folder_courses_bloc.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app::testing {

// A folder-course screen in the headless tester under the app-wide folder blocs, against the
// devserver, with the API calls it makes counted from the log.
class FolderFixture : public DashboardFixture {
 protected:
  void SetUp() override {
    DashboardFixture::SetUp();
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    tester.reset();
    setLogSink({});
    DashboardFixture::TearDown();
  }

  template <class B>
  engine::ViewRef provide() {
    return engine::BlocProvider<B>({.create = [this](engine::BuildContext&) { return std::make_shared<B>(network); }});
  }

  void show(engine::ViewRef screen) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {provide<FolderLevelCoursesBloc>(), provide<FolderCourseContentBloc>(), provide<SubFolderCoursesBloc>(),
                       provide<SubFolderContentBloc>(), provide<PurchasedCourseBloc>()},
         .child = engine::Application({.home = std::move(screen)})}));
  }

  // Pumps frames until `finder` shows (transfers arrive in real time; the clock stays).
  bool pumpUntilShown(const engine::Finder& finder) {
    return loop.runUntil([&] {
      tester->pump();
      return tester->exists(finder);
    });
  }

  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& line : logs)
      if (line.find("API Called") != std::string::npos && line.find(path) != std::string::npos) ++count;
    return count;
  }

  static models::AllCourseData course(models::Json fields) { return models::AllCourseData::fromJson(fields); }

  std::unique_ptr<engine::ViewTester> tester;
  std::vector<std::string> logs;
};

}  // namespace app::testing
