#pragma once

#include <memory>

#include "app/api/network_helper.h"
#include "app/helpers/page_route.h"
#include "app/mirelo.h"
#include "app/screens/home/home.h"
#include "app/screens/opening/opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/storage/local_repo.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/pin_code_field.h"
#include "engine/nav/modal_routes.h"
#include "engine/qt/qt_event_loop.h"
#include "engine/qt/testing/qt_driver.h"
#include "engine/qt/view_controller.h"
#include "engine/views/contrast.h"
#include "engine/widgets/widgets.h"
#include "tests/app/firebase/database_sign_in.h"
#include "tests/app/mirelo/root_fixture.h"
#include "tests/engine/qt/qt_test_app.h"

namespace app::testing {

// The whole app in the Qt backend's real (offscreen) window, on Qt's event loop and the real
// clock, against the devserver; driven by finders through the window's mouse and keys.
class RealWindowFixture : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    engine::testing::qtTestApp();
    qtLoop = std::make_unique<engine::QtEventLoop>();  // current from here on, over the fake one
    controller = std::make_unique<engine::ViewController>(engine::ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(400, 760);
    controller->show();
  }
  void TearDown() override {
    // The store's last writes finish on the loop they started on.
    if (driver) {
      auto settled = storage::LocalRepo::settle();
      driver->pumpUntil([&] { return settled.isReady(); });
    }
    driver.reset();
    controller.reset();
    storage::LocalRepo::closeSharedStore();
    qtLoop.reset();
    RootFixture::TearDown();
  }

  void startRealApp() {
    controller->setRootView(Mirelo(NetworkHelper()));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
  }

  // Types into the login entry as a student does: a click on the page's field opens its sheet,
  // whose field takes the text.
  void typeLoginEntry(const std::string& text) {
    const auto sheet = engine::find::byType<engine::BottomSheetFrame>();
    if (!driver->exists(sheet)) {
      driver->tap(engine::find::byType<InputField>());
      ASSERT_TRUE(driver->waitFor(sheet)) << "a click on the entry opens its sheet";
    }
    driver->enterText(engine::descendantOf(sheet, engine::find::byType<engine::TextField>()), text);
  }

  // The sample student signs in through the screens, as a student does, up to the home.
  void signInToHome() {
    using engine::find::byType;
    using engine::find::text;
    startRealApp();
    ASSERT_TRUE(driver->waitFor(text("Login"), std::chrono::seconds(20))) << driver->dumpTree();
    driver->tap(text("Login"));
    ASSERT_TRUE(driver->waitFor(byType<Opening>()));
    typeLoginEntry("9876543210");
    driver->pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver->waitFor(byType<OtpAuthentication>()));
    driver->enterText(byType<PinCodeField>(), "4321");
    driver->pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver->waitFor(byType<Home>(), std::chrono::seconds(20))) << driver->dumpTree();
  }

  // `root` under the app's providers with the sample student signed in through the API (not the
  // screens) and stored, as the session leaves it.
  void showSignedIn(engine::ViewRef root) {
    controller->setRootView(Mirelo(NetworkHelper(), std::move(root)));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
    auto login = NetworkHelper().userLogin(testing::Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}});
    ASSERT_TRUE(driver->pumpUntil([&] { return login.isReady(); }));
    auto stored = storage::LocalRepo().setUserData(login.get());
    ASSERT_TRUE(driver->pumpUntil([&] { return stored.isReady(); }));
  }

  // Signed in, a first page whose "open" pushes `screen`, tapped.
  void openSignedIn(engine::ViewRef screen) {
    showSignedIn(engine::Builder([screen](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                   {.onPressed = [&context, screen] { moveTo(context, screen); }, .child = engine::Text("open")}))});
    }));
    ASSERT_TRUE(driver->waitFor(engine::find::text("open")));
    driver->tap(engine::find::text("open"));
  }

  // The student `uid` signed in to the devserver's realtime database as well, as the session's
  // sign-in leaves it, for the screens that read or write it (the live classes' viewer marks,
  // chat and polls). Call once the window's driver exists.
  void signInToTheDatabase(const std::string& uid) {
    testing::signInToTheDatabase([this](std::function<bool()> done) { return driver->pumpUntil(done, std::chrono::seconds(20)); },
                                 server, uid);
  }

  // The best contrast between the drawn text at `finder` and the bar it sits on (read left of
  // the text, inside the bar).
  double messageContrast(const engine::Finder& finder) {
    const QImage image = driver->grab();
    const QRect text = driver->rectOf(finder);
    const QColor bar = image.pixelColor(text.left() - 4, text.center().y());
    double best = 1;
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x)
        best = std::max(best, engine::contrastRatio(engine::Color(image.pixelColor(x, y).rgba()), engine::Color(bar.rgba())));
    return best;
  }

  // Drawn inside the window, and not one flat colour (its text or picture is there).
  void expectDrawn(const engine::Finder& finder) {
    const QRect rect = driver->rectOf(finder);
    EXPECT_TRUE(controller->rect().contains(rect)) << finder.description() << " is off the window";
    EXPECT_GT(rect.width(), 200) << finder.description();
    const QImage image = driver->grab();
    const QColor first = image.pixelColor(rect.topLeft() + QPoint(2, 2));
    bool varied = false;
    for (int y = rect.top(); y < rect.bottom() && !varied; y += 3)
      for (int x = rect.left(); x < rect.right() && !varied; x += 3) varied = image.pixelColor(x, y) != first;
    EXPECT_TRUE(varied) << finder.description() << " is blank";
  }

  std::unique_ptr<engine::QtEventLoop> qtLoop;
  std::unique_ptr<engine::ViewController> controller;
  std::unique_ptr<engine::testing::QtDriver> driver;
};

}  // namespace app::testing
