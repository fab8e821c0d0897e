// The window side of the app's system calls (full screen, clipboard), on the same offscreen
// application as the web view tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

#include "engine/codec/method_channel.h"
#include "engine/qt/view_controller.h"
#include "tests/engine/qt/web_test_support.h"

namespace engine {
namespace {

class SystemChannel : public ::testing::Test {
 protected:
  SystemChannel() {
    testing::webTestApp();
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(400, 600);
    controller->show();
  }

  // Calls from the app's end and waits for the answer.
  void call(std::string method, EncodableValue arguments) {
    bool answered = false;
    MethodChannel(kSystemChannel, controller->messengers().app())
        .invokeMethod(std::move(method), std::move(arguments))
        .then([&](const EncodableValue&) { answered = true; }, [&](std::exception_ptr) { answered = true; failed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
  }

  std::unique_ptr<ViewController> controller;
  bool failed = false;
};

TEST_F(SystemChannel, LandscapeOnlyIsFullScreenAndPortraitTheNormalWindow) {
  const EncodableValue none = EncodableList{};
  const EncodableValue landscape = EncodableList{"DeviceOrientation.landscapeLeft", "DeviceOrientation.landscapeRight"};
  const EncodableValue portrait = EncodableList{"DeviceOrientation.portraitUp"};

  call("SystemChrome.setEnabledSystemUIMode", EncodableMap{{"mode", "SystemUiMode.manual"}, {"overlays", EncodableList{}}});
  call("SystemChrome.setPreferredOrientations", none);
  EXPECT_FALSE(controller->window()->isFullScreen());
  call("SystemChrome.setPreferredOrientations", landscape);
  EXPECT_TRUE(controller->window()->isFullScreen());
  // The reset between the two steps of leaving keeps the window as it is.
  call("SystemChrome.setPreferredOrientations", none);
  EXPECT_TRUE(controller->window()->isFullScreen());
  call("SystemChrome.setPreferredOrientations", portrait);
  EXPECT_FALSE(controller->window()->isFullScreen());
  EXPECT_FALSE(failed);
}

TEST_F(SystemChannel, ClipboardTakesTheTextAndBadCallsAreRefused) {
  call("Clipboard.setData", EncodableMap{{"text", "Get Full Physics Course"}});
  EXPECT_FALSE(failed);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Get Full Physics Course"));

  call("Clipboard.setData", EncodableMap{});
  EXPECT_TRUE(failed);
  failed = false;
  call("SystemChrome.unknown", EncodableValue());
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace engine
