/*
 * Checks the wake lock against a fake screen saver on a private bus, and once with no bus at all.
 * The fixture keeps both ends in this process: the lock calls out on client_, and the fake answers
 * on service_. Because player reports and bus messages travel through different loops, waitFor has
 * to turn both. The fake's cookies and call count then show what really crossed the bus.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <map>

#include "engine/core/fake_event_loop.h"
#include "host/playback_wake_lock.h"
#include "host/player/loop_poster.h"
#include "host/player/play_state_observer.h"
#include "host/player/player.h"
#include "platform/wakelock/screen_saver_wake_lock.h"
#include "tests/host/player/test_media.h"
#include "tests/host/wake_lock/private_bus.h"

namespace host::testing {
namespace {

using platform::ScreenSaverWakeLock;

// The desktop's screen saver as far as inhibition goes: hands out cookies and takes them back.
class FakeScreenSaver final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  // Returning false tells Qt that the message was not handled here. The argument count is checked
  // first, so that at(0) is valid.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != ScreenSaverWakeLock::interface) return false;
    if (message.member() == "Inhibit" && message.arguments().size() == 2) {
      // Cookies start at 1 and are not reused: two Inhibit calls get 1 and 2, and each stays in
      // the map until its own UnInhibit.
      const uint cookie = next_++;
      inhibitions_[cookie] = message.arguments().at(0).toString().toStdString();
      connection.send(message.createReply(QVariant::fromValue(cookie)));
      ++calls;
      return true;
    }
    if (message.member() == "UnInhibit" && message.arguments().size() == 1) {
      // An unknown cookie erases nothing, yet it is still answered and counted, so a stray release
      // shows up in calls and not in active().
      inhibitions_.erase(message.arguments().at(0).toUInt());
      connection.send(message.createReply());
      ++calls;
      return true;
    }
    return false;
  }
  std::size_t active() const { return inhibitions_.size(); }
  std::string application() const { return inhibitions_.empty() ? "" : inhibitions_.begin()->second; }

  // Counts Inhibit and UnInhibit together: one full take and release makes 2.
  int calls = 0;

 private:
  uint next_ = 1;
  std::map<uint, std::string> inhibitions_;
};

// QCoreApplication keeps references to argc and argv, so these are static like the application
// itself, which the tests share.
QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "wake_lock_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

class WakeLockOnTestBus : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    ASSERT_FALSE(bus_.address().empty()) << "dbus-daemon did not start";
    // Two connections rather than one, so that the lock's calls go through the daemon. TearDown
    // closes them by these same names.
    service_ = QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "screen-saver");
    ASSERT_TRUE(service_.isConnected());
    ASSERT_TRUE(service_.registerService(ScreenSaverWakeLock::service));
    ASSERT_TRUE(service_.registerVirtualObject(ScreenSaverWakeLock::path, &screenSaver_));
    client_ = QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), "brightfen");
    ASSERT_TRUE(client_.isConnected());
    lock_ = std::make_shared<ScreenSaverWakeLock>(client_);
    keepScreenAwakeWhilePlaying(lock_);
  }
  void TearDown() override {
    // The observer is cleared first, then the player and the lock go while their connections are
    // still open; the named connections are closed last.
    player::setPlayStateObserver({});
    player_.reset();
    lock_.reset();
    service_.unregisterObject(ScreenSaverWakeLock::path);
    QDBusConnection::disconnectFromBus("brightfen");
    QDBusConnection::disconnectFromBus("screen-saver");
  }

  // Runs the player's reports and the bus's messages until `done` holds.
  bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents();
      // A slice of 5 ms keeps either loop from starving the other; `done` is tested within the
      // fake loop's turn.
      if (loop_.runUntil(done, std::chrono::milliseconds(5))) return true;
    }
    return false;
  }

  player::Player& makePlayer() {
    // Without autoplay the clip settles in the paused state, which the test can wait for before it
    // calls play().
    player_ = std::make_unique<player::Player>(player::PlayerOptions{.autoplay = false}, player::postTo(loop_),
                                               player::PlayerOutputs{.audio = std::make_shared<player::SilentAudioSink>()});
    player_->setResource({.name = "clip", .definitions = {{.url = player::testing::TestMedia::get().mp4().string(), .label = "Default"}}});
    return *player_;
  }

  // Declared first and so destroyed last: the daemon outlives the connections, and the loop below
  // outlives the player that posts to it.
  PrivateBus bus_;
  engine::FakeEventLoop loop_;
  // QDBusConnection has no default constructor; SetUp replaces these unconnected ones.
  QDBusConnection service_{""};
  QDBusConnection client_{""};
  FakeScreenSaver screenSaver_;
  std::shared_ptr<ScreenSaverWakeLock> lock_;
  std::unique_ptr<player::Player> player_;
};

TEST_F(WakeLockOnTestBus, IsTakenWhileAPlayerPlaysAndReleasedOnPauseAndDispose) {
  player::Player& player = makePlayer();
  ASSERT_TRUE(waitFor([&] { return player.state() == player::PlaybackState::paused; })) << player.errorMessage();
  EXPECT_EQ(screenSaver_.active(), 0u);

  player.play();
  // Both ends are awaited, because the fake records the inhibition before its reply has travelled
  // back to the lock.
  ASSERT_TRUE(waitFor([&] { return screenSaver_.active() == 1 && lock_->isHeld(); }));
  EXPECT_EQ(screenSaver_.application(), "Brightfen");

  player.pause();
  ASSERT_TRUE(waitFor([&] { return screenSaver_.active() == 0 && !lock_->isHeld(); }));

  player.play();
  ASSERT_TRUE(waitFor([&] { return screenSaver_.active() == 1 && lock_->isHeld(); }));
  player_.reset();
  ASSERT_TRUE(waitFor([&] { return screenSaver_.active() == 0 && !lock_->isHeld(); }));
  // Two rounds of one Inhibit and one UnInhibit make 4; a repeated request anywhere would make it
  // more.
  EXPECT_EQ(screenSaver_.calls, 4);
}

TEST_F(WakeLockOnTestBus, TwoPlayersHoldOneInhibitionUntilTheLastStops) {
  // This instance is fed by hand, so the order of reports is exact. The second player has no media
  // and serves only to be told apart from the first.
  PlaybackWakeLock perProcess(lock_);
  player::Player& first = makePlayer();
  auto second = std::make_unique<player::Player>(player::PlayerOptions{}, player::postTo(loop_));
  perProcess.onPlayState(first, player::PlaybackState::playing);
  perProcess.onPlayState(*second, player::PlaybackState::playing);
  perProcess.onPlayState(first, player::PlaybackState::seeking);
  ASSERT_TRUE(waitFor([&] { return lock_->isHeld(); }));
  // The second player still plays, so the count is expected to stay at 1. Its std::nullopt below
  // ends the last hold, and the one UnInhibit brings the count to 2.
  perProcess.onPlayState(first, player::PlaybackState::paused);
  EXPECT_TRUE(waitFor([&] { return screenSaver_.calls == 1; }));
  perProcess.onPlayState(*second, std::nullopt);
  ASSERT_TRUE(waitFor([&] { return screenSaver_.active() == 0 && !lock_->isHeld(); }));
  EXPECT_EQ(screenSaver_.calls, 2);
}

TEST(WakeLockWithoutABus, FailsWithItsReasonAndHoldsNothing) {
  application();
  // connectToBus does not throw for an address that leads nowhere; it returns an unconnected
  // connection. The failure is expected later, when get() rethrows it from the finished result.
  auto nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "nowhere");
  ScreenSaverWakeLock lock(nowhere);
  engine::FakeEventLoop loop;
  auto enabled = lock.enable("meeting");
  ASSERT_TRUE(loop.runUntil([&] { return enabled.isReady(); }));
  EXPECT_THROW(enabled.get(), std::runtime_error);
  EXPECT_FALSE(lock.isHeld());
  QDBusConnection::disconnectFromBus("nowhere");
}

}  // namespace
}  // namespace host::testing
