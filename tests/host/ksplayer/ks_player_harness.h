#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/method_channel.h"
#include "engine/core/fake_event_loop.h"
#include "host/ksplayer/ks_player_view.h"
#include "host/ksplayer/player_layer.h"
#include "host/ksplayer/player_view.h"
#include "tests/host/player/test_media.h"

namespace host::testing {

// Every test runs in its own process: the application comes first, before any widget. The
// players find no sound server, so the tests play silently on any machine.
inline QApplication& qtApp() {
  static int argc = 1;
  static char name[] = "ksplayer-test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("PULSE_SERVER", "unix:/nonexistent/brightfen-no-sound-server");
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

// What the app end of the channel got back.
struct Answer {
  std::optional<engine::EncodableValue> value;
  std::optional<std::string> errorCode;
  std::optional<std::string> errorMessage;
  bool missing = false;  // not implemented, or no handler at all
};

// Native video views on a fake loop, with the app's end of their channel.
class KSPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApp();
    playerComponentOptions().clock = player::ClockMode::asFastAsPossible;
  }

  std::unique_ptr<KSPLayerView> makeView(engine::EncodableValue params,
                                         KSPlayerViewOrigin origin = KSPlayerViewOrigin::application) {
    return std::make_unique<KSPLayerView>(7, params, messengers_.host(), origin);
  }
  std::unique_ptr<KSPLayerView> viewOfClip(KSPlayerViewOrigin origin = KSPlayerViewOrigin::application) {
    return makeView(engine::EncodableMap{{"videoUrl", media().mp4().string()}, {"isDownloaded", "1"}, {"title", "Clip"}},
                    origin);
  }
  static const player::testing::TestMedia& media() { return player::testing::TestMedia::get(); }

  Answer call(const std::string& method, engine::EncodableValue arguments = {}) {
    Answer answer;
    bool done = false;
    channel_.invokeMethod(method, std::move(arguments))
        .then([&](engine::EncodableValue value) { answer.value = std::move(value), done = true; },
              [&](std::exception_ptr error) {
                try {
                  std::rethrow_exception(error);
                } catch (const engine::PlatformException& e) {
                  answer.errorCode = e.code();
                  answer.errorMessage = e.message();
                } catch (const engine::MissingPluginException&) {
                  answer.missing = true;
                }
                done = true;
              });
    EXPECT_TRUE(waitFor([&] { return done; })) << method;
    return answer;
  }

  // Runs the loop (waiting for the player's threads, never moving the fake clock).
  bool waitFor(const std::function<bool()>& done) { return loop_.runUntil(done, std::chrono::seconds(20)); }

  engine::FakeEventLoop loop_;
  engine::MessengerPair messengers_;
  engine::MethodChannel channel_{kKsPlayerChannel, messengers_.app()};
};

}  // namespace host::testing
