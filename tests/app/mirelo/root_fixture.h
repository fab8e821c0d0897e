/*
 * Brings up the root view for a test and records what happens while it starts. SetUp installs a
 * fake package info source, a hook that collects the names of the blocs made, and start-up steps
 * wrapped to write to `events`. startApp then draws the root, and the helpers below it read or
 * wait on that log. A test that replaces one of `steps` has to call installSteps again, because
 * the wrappers hold copies.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/mirelo.h"
#include "app/screens/splash/splash.h"
#include "engine/testing/view_tester.h"
#include "platform/package_info/fake_package_info.h"
#include "tests/app/api/api_fixture.h"

namespace app::testing {

// The root view against the devserver, headless on the fake clock, with the splash's start-up
// steps wrapped so that a test sees when each starts and ends.
class RootFixture : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    platform::installPackageInfoSource(packageInfo);
    Mirelo::setBlocCreatedHookForTesting([this](const std::string& name) { created.push_back(name); });
    steps = defaultSplashSteps();
    installSteps();
  }
  // The tester goes first, so that no view is alive when the steps, the hook and the package
  // source are taken away. The hook captures `this` and must not outlive the fixture.
  void TearDown() override {
    tester.reset();
    setSplashStepsForTesting(std::nullopt);
    Mirelo::setBlocCreatedHookForTesting({});
    platform::resetPackageInfoSource();
    ApiFixture::TearDown();
  }

  // Installs `steps`, each logged as "<name> start" and "<name> end" (or "<name> failed").
  void installSteps() {
    // The wrappers share ownership of the log, so a step that ends late still has a list to write
    // to.
    auto log = events;
    auto watchVoid = [log](std::string name, std::function<engine::Future<void>()> step) {
      return [=] { return watched<void>(log, name, step); };
    };
    auto watchBool = [log](std::string name, std::function<engine::Future<bool>()> step) {
      return [=] { return watched<bool>(log, name, step); };
    };
    // customSetup is passed on unwrapped and leaves no events.
    setSplashStepsForTesting(SplashSteps{.remoteConfiguration = watchVoid("configuration", steps.remoteConfiguration),
                                         .myCourses = watchVoid("courses", steps.myCourses),
                                         .appSettings = watchBool("settings", steps.appSettings),
                                         .customSetup = steps.customSetup});
  }

  // A coroutine that takes its arguments by value, so that its frame owns them while the step is
  // suspended.
  template <class T>
  static engine::Future<T> watched(std::shared_ptr<std::vector<std::string>> log, std::string name,
                                   std::function<engine::Future<T>()> step) {
    log->push_back(name + " start");
    // Kept and rethrown after the outcome is logged, so the caller sees the same failure as
    // without the wrapper.
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
      try {
        co_await step();
      } catch (...) {
        failure = std::current_exception();
      }
      log->push_back(name + (failure ? " failed" : " end"));
      if (failure) std::rethrow_exception(failure);
    } else {
      T value{};
      try {
        value = co_await step();
      } catch (...) {
        failure = std::current_exception();
      }
      log->push_back(name + (failure ? " failed" : " end"));
      if (failure) std::rethrow_exception(failure);
      co_return value;
    }
  }

  void startApp(engine::Size window = {400, 800}) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = window});
    tester->pumpView(Mirelo(NetworkHelper()));
  }

  bool logged(const std::string& event) const {
    return std::find(events->begin(), events->end(), event) != events->end();
  }
  std::size_t indexOf(const std::string& event) const {
    // An event that was not logged gives events->size(), which compares as later than every logged
    // one.
    return static_cast<std::size_t>(std::find(events->begin(), events->end(), event) - events->begin());
  }
  // Waits in real time (the clock stands still) until `event` is logged, drawing a frame after.
  void waitFor(const std::string& event) {
    // A failed assertion leaves only this helper, so the calling test goes on without the frame.
    ASSERT_TRUE(loop.runUntil([&] { return logged(event); })) << event;
    tester->pump();
  }

  // The steps as they are before wrapping.
  SplashSteps steps;
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> created;
  std::shared_ptr<platform::FakePackageInfo> packageInfo = std::make_shared<platform::FakePackageInfo>();
  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing
