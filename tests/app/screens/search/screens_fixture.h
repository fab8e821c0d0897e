#pragma once

#include <memory>
#include <string>

#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/quick_links/quick_links_bloc.h"
#include "app/blocs/test_title/test_title_bloc.h"
#include "app/screens/test_titles/main_test_title.h"
#include "app/ui/state_views.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/api/api_fixture.h"

namespace app::testing {

// A screen as the root view shows it, under the app-wide blocs it uses, against the devserver.
class ScreensFixture : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
  }
  void TearDown() override {
    tester.reset();
    ApiFixture::TearDown();
  }

  void show(engine::ViewRef screen, engine::Size window = {400, 800}) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = window});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<QuickLinksBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<QuickLinksBloc>(NetworkHelper()); }}),
                       engine::BlocProvider<PaidCoursesBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<PaidCoursesBloc>(NetworkHelper()); }}),
                       // The series page a tapped series opens.
                       engine::BlocProvider<TestTitleBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<TestTitleBloc>(NetworkHelper()); }})},
         .child = engine::Application({.navigatorKey = navigatorKey, .home = std::move(screen)})}));
    tester->pumpAndSettle();
  }

  // Pumps frames, in real time for the transfers, until one of `finders` shows.
  bool waitFor(const engine::Finder& finder) { return waitFor(std::vector<engine::Finder>{finder}); }
  bool waitFor(std::vector<engine::Finder> finders) {
    const bool found = tester->pumpUntil([&] {
      for (const auto& finder : finders)
        if (tester->exists(finder)) return true;
      return false;
    });
    tester->pumpAndSettle();
    return found;
  }

  static engine::Key key(const std::string& name) { return engine::ValueKey<std::string>(name); }
  static engine::Finder byKey(const std::string& name) { return engine::find::byKey(key(name)); }
  // The series page a series opens, and what it was opened with ("testSeriesId", "subjectId",
  // "isTestPass" "on" or "off").
  static engine::Finder seriesPage() { return engine::find::byType<MainTestTitle>(); }
  std::optional<std::string> seriesPageValue(const std::string& name) const {
    const auto& page = dynamic_cast<const MainTestTitle&>(tester->element(seriesPage()).view());
    if (name == "testSeriesId") return models::asText(page.series.id.json());
    if (name == "subjectId") return page.subjectId;
    if (name == "isTestPass") return page.isTestPass ? "on" : "off";
    return std::nullopt;
  }
  // The message the shown empty view was given.
  std::optional<std::string> noDataMessage() const {
    return dynamic_cast<const NoData&>(tester->element(engine::find::byType<NoData>()).view()).message;
  }
  std::size_t routeCount() const { return navigatorKey.currentState()->routes().size(); }

  engine::GlobalKey<engine::NavigatorState> navigatorKey;
  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing
