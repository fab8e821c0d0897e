#pragma once

#include <chrono>
#include <memory>

#include "app/config/flavor_config.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app::testing {

// The chat views headless on the fake clock against the devserver's database: the institute's
// side writes through `seed`, student 42 ("Asha", user name "asha42") is signed in.
class ChatViewsTest : public FirebaseTest {
 protected:
  void SetUp() override {
    FirebaseTest::SetUp();
    FlavorConfig values = FlavorConfig::instance();
    values.customHelpChatMessage = "Write to us we will get back to you";
    values.allowAttachmentsInChats = true;
    values.voiceMessageInChats = true;
    FlavorConfig::resetForTesting();
    FlavorConfig::create(std::move(values));
  }
  void TearDown() override {
    tester.reset();
    FirebaseTest::TearDown();
  }

  void show(engine::ViewRef view) {
    tester = std::make_unique<engine::ViewTester>(loop);
    tester->pumpView(engine::Application({.home = std::move(view)}));
  }
  bool until(const std::function<bool()>& done) { return tester->pumpUntil(done); }
  bool shows(const std::string& words) const { return tester->exists(engine::find::text(words)); }
  // The institute's texts end with a line break.
  bool showsMessage(const std::string& words) const { return shows(words) || shows(words + "\n"); }

  std::int64_t now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(loop.wallNow().time_since_epoch()).count();
  }
  static Json message(std::string userId, std::string comment, std::int64_t postedAt) {
    return {{"userComment", comment}, {"postedAt", postedAt}, {"userFlag", "0"}, {"userId", userId},
            {"userName", userId == "-1" ? "Admin" : "Someone"}, {"userTime", "10:00 AM"}};
  }

  std::unique_ptr<engine::ViewTester> tester;
};

}  // namespace app::testing
