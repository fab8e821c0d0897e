#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/helpers/logging.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app::testing {

// A screen in the headless tester under app-wide blocs, against the devserver, with the API
// calls it makes counted from the log.
class LoggedScreenFixture : public DashboardFixture {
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

  // A provider of a bloc made on the fixture's network helper.
  template <class B>
  engine::ViewRef provide() {
    return engine::BlocProvider<B>({.create = [this](engine::BuildContext&) { return std::make_shared<B>(network); }});
  }

  void showUnder(engine::Views providers, engine::ViewRef screen) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(engine::MultiBlocProvider(
        {.providers = std::move(providers), .child = engine::Application({.home = std::move(screen)})}));
  }

  // Pumps frames until `finder` shows (transfers arrive in real time; the clock stays).
  bool pumpUntilShown(const engine::Finder& finder) {
    return tester->pumpUntil([&] { return tester->exists(finder); });
  }

  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& line : logs)
      if (line.find("API Called") != std::string::npos && line.find(path) != std::string::npos) ++count;
    return count;
  }

  std::unique_ptr<engine::ViewTester> tester;
  std::vector<std::string> logs;
};

}  // namespace app::testing
