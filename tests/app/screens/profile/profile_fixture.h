#pragma once

#include <algorithm>
#include <memory>

#include "app/mirelo.h"
#include "app/helpers/page_route.h"
#include "app/screens/home/home_start_up.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app::testing {

// A screen opened from a first page of the whole app (every app-wide bloc), signed in as the
// sample student, headless on the fake clock against the devserver.
class ProfileFixture : public SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    auto none = [](auto&&...) { return engine::Future<void>::ready(); };
    setHomeStartStepsForTesting(HomeStartSteps{.subscribeToMainTopic = none, .checkLatestVersion = none,
                                               .checkForGuestUser = none, .checkForTestUser = none,
                                               .firebaseLogin = none, .setCrashlyticsUser = none,
                                               .manageUserLogin = none});
    user = wait(network.userLogin(Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}}));
    wait(storage::LocalRepo().setUserData(user));
  }
  void TearDown() override {
    tester.reset();
    setHomeStartStepsForTesting(std::nullopt);
    SignInFixture::TearDown();
  }

  // The first page's "open" pushes `screen`.
  void open(engine::ViewRef screen) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(Mirelo(NetworkHelper(), engine::Builder([screen](engine::BuildContext& context) -> engine::ViewRef {
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, screen] { moveTo(context, screen); },
                                                            .child = engine::Text("open")}))});
                            })));
    tester->tap(engine::find::text("open"));
    tester->pumpAndSettle();
  }

  // Waits in real time (the fake clock stands still), drawing frames, until `done` holds.
  bool pumpUntil(const std::function<bool()>& done) { return tester->pumpUntil(done); }
  bool shows(const std::string& text) { return tester->exists(engine::find::text(text)); }
  bool waitFor(const std::string& text) { return pumpUntil([&] { return shows(text); }); }

  // How many requests went to `path`, and the debug line of the last one.
  std::size_t sent(const std::string& path) const {
    return std::count_if(logs.begin(), logs.end(), [&](const std::string& line) { return isRequestTo(line, path); });
  }
  std::string lastRequest(const std::string& path) const {
    for (auto it = logs.rbegin(); it != logs.rend(); ++it)
      if (isRequestTo(*it, path)) return *it;
    return {};
  }
  static bool isRequestTo(const std::string& line, const std::string& path) {
    return line.rfind("API Called => ", 0) == 0 && line.find("/" + path + " ") != std::string::npos;
  }

  models::SignInData user;
  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing
