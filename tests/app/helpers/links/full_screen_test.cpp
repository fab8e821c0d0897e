/*
 * Checks which system calls entering and leaving full screen send, and in what order. The fixture
 * plays the window: it answers on the host end of a messenger pair, while UIHelper sends through
 * the app end. Calls are recorded in the order they arrive, and a fake event loop drives the
 * futures, so no real window is needed.
 */
#include <gtest/gtest.h>

#include "app/helpers/screen_metrics.h"
#include "engine/codec/binary_messenger.h"
#include "engine/codec/method_channel.h"
#include "engine/core/fake_event_loop.h"

namespace app {
namespace {

// The window's end of the system channel, recording what the app asked.
class FullScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MethodChannel("brightfen/platform", messengers.host())
        .setMethodCallHandler([this](const engine::MethodCall& call, engine::MethodResult result) {
          calls.push_back(call);
          // The answer lets the operation go on; without it the future would not complete and
          // run() would return false.
          result.success();
        });
    UIHelper::useSystemMessenger(&messengers.app());
  }
  // UIHelper was given a pointer into this fixture, so it must be cleared before the messengers
  // are destroyed.
  void TearDown() override { UIHelper::useSystemMessenger(nullptr); }

  // Drives the loop until nothing is left to do and tells whether the future completed by then.
  bool run(engine::Future<void> future) {
    bool done = false;
    future.then([&] { done = true; });
    loop.runUntilIdle();
    return done;
  }

  engine::FakeEventLoop loop;
  engine::MessengerPair messengers;
  std::vector<engine::MethodCall> calls;
};

TEST_F(FullScreen, EnterAndExitHideTheBarsAndResetThenSetTheOrientations) {
  using engine::EncodableList;
  const engine::EncodableValue mode = engine::EncodableMap{{"mode", "SystemUiMode.manual"}, {"overlays", EncodableList{}}};
  struct Case {
    engine::Future<void> (*operation)();
    EncodableList orientations;
  };
  for (const Case& c : {Case{UIHelper::enterFullScreen, {"DeviceOrientation.landscapeLeft", "DeviceOrientation.landscapeRight"}},
                        Case{UIHelper::exitFullScreen, {"DeviceOrientation.portraitUp"}}}) {
    calls.clear();
    ASSERT_TRUE(run(c.operation()));
    // An assertion rather than an expectation, because the lines below index three calls.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "SystemChrome.setEnabledSystemUIMode");
    EXPECT_EQ(calls[0].arguments, mode);
    EXPECT_EQ(calls[1].method, "SystemChrome.setPreferredOrientations");
    // The empty list clears the earlier choice before the wanted orientations are sent as the
    // third call.
    EXPECT_EQ(calls[1].arguments, engine::EncodableValue(EncodableList{}));
    EXPECT_EQ(calls[2].arguments, engine::EncodableValue(c.orientations));
  }
}

TEST_F(FullScreen, WithoutTheWindowsEndItCompletesQuietly) {
  UIHelper::useSystemMessenger(nullptr);
  EXPECT_TRUE(run(UIHelper::enterFullScreen()));
}

}  // namespace
}  // namespace app
