#include <gtest/gtest.h>

#include "app/config/edition_settings.h"
#include "app/firebase/session_firebase.h"
#include "app/helpers/session_rules.h"
#include "app/screens/home/home.h"
#include "app/screens/opening/opening.h"
#include "app/storage/local_repo_services.h"
#include "engine/widgets/widgets.h"
#include "platform/firebase/core/firebase_app.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

constexpr const char* kSignedInElsewhere = "Your account has been logged into another device";

// The session's one-device watch in the real window, over the real Firebase clients against the
// devserver's identity service and realtime database.
class SessionWindowTest : public testing::RealWindowFixture {
 protected:
  void SetUp() override {
    RealWindowFixture::SetUp();
    platform::firebase::FirebaseApp::resetForTesting();
    auto settings = EditionSettings::current();
    settings.firebaseAuthUrl = server.rootUrl() + "identity/";
    settings.firebaseUrl = server.rootUrl() + "rtdb/";
    EditionSettings::install(settings);
    FlavorConfig::instance().firebaseUrl = settings.firebaseUrl;
    SessionRules::installSessionServices();
    installSessionFirebase(std::make_shared<RealtimeSessionFirebase>());
  }
  void TearDown() override {
    SessionRules::stopUserLoginWatch();
    installSessionFirebase(nullptr);
    RealWindowFixture::TearDown();
    storage::installLocalRepoServices({});
    platform::firebase::FirebaseApp::resetForTesting();
  }
};

// The student lands on the opening screen and reads why: the message is drawn over it, inside
// the window and readable, and goes after its usual time.
TEST_F(SessionWindowTest, ASignInOnAnotherDeviceSaysSoOnTheOpeningScreen) {
  signInToHome();
  // A phone signs in to the same account: its own apps, its own device id.
  auto phone = std::make_shared<RealtimeSessionFirebase>(
      RealtimeSessionFirebase::Apps{.defaultApp = "phone", .editionApp = "phone-edition"});
  auto written = phone->setLoginRecord("101", "phone");
  ASSERT_TRUE(driver->pumpUntil([&] { return written.isReady(); }, std::chrono::seconds(20)));

  ASSERT_TRUE(driver->waitFor(byType<Opening>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitUntilGone(byType<Home>()));
  const auto message = text(kSignedInElsewhere);
  ASSERT_TRUE(driver->waitFor(message)) << "the message is there when the opening screen is" << driver->dumpTree();
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(message))) << "inside the window";
  EXPECT_GE(messageContrast(message), 4.5) << "readable against its bar";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/signed_in_elsewhere.png");
  EXPECT_TRUE(driver->waitUntilGone(message, std::chrono::seconds(10))) << "it goes after its time";
  EXPECT_TRUE(driver->exists(byType<Opening>()));
}

}  // namespace
}  // namespace app
