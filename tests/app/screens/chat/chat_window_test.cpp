/*
 * Plays both sides of a chat in a real window: the student through the app's screens, the
 * institute through a second database client. A test opens the home shell, writes messages or a
 * poll as the institute, acts as the student, then checks the drawn layout and reads the database
 * back. openHome() has to come first, because it creates the app that the waiting helpers pump,
 * and because the student's sign-in resets the database apps and would take the institute's client
 * with them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/helpers/page_route.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/group_chat/group_chat_screen.h"
#include "app/ui/chat/chat_bubble_selector.h"
#include "app/ui/chat/community_poll.h"
#include "engine/widgets/widgets.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Json = nlohmann::ordered_json;

// The chats in the real window: the sample student signed in through the screens and to the
// database, the institute's side writing through its own database client.
class ChatWindowTest : public testing::RealWindowFixture {
 protected:
  // The chat page is built with the home shell, so the database app exists before it, as the
  // program's start makes it; the stored student opens the program on the home shell.
  void openHome() {
    testing::signInToTheDatabase(
        [](std::function<bool()> done) {
          // Runs Qt's own loop, because the driver is not used until startRealApp() below. It
          // gives up after 20 seconds, and the last call to done() tells a finished sign-in from a
          // timeout.
          QElapsedTimer waited;
          waited.start();
          while (!done() && waited.elapsed() < 20'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
          return done();
        },
        server, "101");
    startRealApp();
    ASSERT_TRUE(driver->waitFor(byType<Home>(), 20s)) << driver->dumpTree();
  }

  // The institute's database client (signed in after the student's, which resets the apps).
  platform::firebase::FirebaseDatabase& institute() {
    using namespace platform::firebase;
    // The client is made on first use and then shared, so the app named "institute" is set up once
    // per test.
    if (institute_) return *institute_;
    FirebaseOptions options{.apiKey = "sample-api-key", .appId = "1:1:web:1", .projectId = "brightfen-dev"};
    auto* app = wait(FirebaseApp::initializeApp("institute", options));
    auto& auth = FirebaseAuth::instanceFor(*app);
    // Set before the sign-in, so that the token goes to the development server.
    auth.setServiceUrl(server.rootUrl() + "identity/");
    // The token is issued here from the identity settings in the server's default data directory,
    // so the institute needs no login screen.
    const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
    wait(auth.signInWithCustomToken(devserver::rtdb::issueCustomToken("institute", identity, true)));
    institute_ = &FirebaseDatabase::instanceFor(*app, server.rootUrl() + "rtdb/");
    return *institute_;
  }
  // Keeps the window running while it waits, so the app goes on reacting meanwhile. It uses EXPECT
  // because gtest's ASSERT macros cannot stand in a function that returns a value.
  template <class T>
  T wait(engine::Future<T> future) {
    EXPECT_TRUE(driver->pumpUntil([&] { return future.isReady(); }, 20s));
    return future.get();
  }
  // Returns only when the write is done, so writes reach the database in the order of the calls.
  void put(const std::string& path, Json value) { wait(institute().ref(path).set(std::move(value))); }
  Json at(const std::string& path) { return wait(institute().ref(path).get()).value(); }
  std::int64_t now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  // Points to an instance that is not owned here, and is null until institute() is first called.
  platform::firebase::FirebaseDatabase* institute_ = nullptr;
};

TEST_F(ChatWindowTest, TheChatsPageShowsTheInstituteLeftAndTheStudentsOwnMessageRight) {
  openHome();
  // Dated a minute back, so that the student's reply is clearly the newer message.
  put("helpChats/101/chats/a", {{"userComment", "Your timetable is ready"}, {"postedAt", now() - 60'000}, {"userId", "-1"},
                                {"userName", "Admin"}, {"readStatus", "0"}});
  driver->tap(text("Chats"));
  const auto institute = text("Your timetable is ready\n");
  ASSERT_TRUE(driver->waitFor(institute, 20s)) << driver->dumpTree();
  const QRect window = controller->rect();
  // Taken before the reply is sent and kept, so that the later position can be compared with it.
  const QRect left = driver->rectOf(institute);
  EXPECT_LT(left.left(), window.width() / 4) << "the institute's message stands on the left";

  const auto box = byKey(engine::ValueKey<std::string>("chat-message-box"));
  ASSERT_TRUE(driver->exists(box));
  EXPECT_GT(driver->rectOf(box).top(), left.bottom()) << "the input row is under the messages";
  driver->enterText(box, "Thank you");
  driver->tap(byKey(engine::ValueKey<std::string>("chat-send")));
  const auto own = text("Thank you");
  ASSERT_TRUE(driver->waitFor(own, 20s)) << driver->dumpTree();
  const QRect right = driver->rectOf(own);
  // The student's message is judged by its right edge and the institute's by its left edge, so the
  // length of either text does not matter.
  EXPECT_GT(right.right(), window.width() * 3 / 4) << "the student's own message stands on the right";
  EXPECT_GE(right.top(), driver->rectOf(institute).bottom()) << "newest at the bottom";
  EXPECT_LT(driver->rectOf(institute).bottom(), left.bottom()) << "the older message moved up to make room";
  EXPECT_GT(messageContrast(own), 4.5) << "white on the dark card";
  // A bubble on the screen does not prove that the message was stored. The chat is read again
  // until the text turns up, and every entry is looked at because the test does not know the new
  // message's key.
  bool stored = false;
  ASSERT_TRUE(driver->pumpUntil([&] {
    const Json chats = at("helpChats/101/chats");
    for (const auto& [key, message] : chats.items()) stored = stored || message.value("userComment", "") == "Thank you";
    return stored;
  }, 20s));
  EXPECT_EQ(at("helpChats/101/unread")["admin"], 1);
}

TEST_F(ChatWindowTest, ARoomsPollTakesOneVoteAndDrawsItsShares) {
  openHome();
  // The poll and the message that shows it are separate records joined by the id "p1", and the
  // poll is written first so that it is there when the message appears. Nitrogen starts with one
  // vote, so the student's vote for Argon makes one of two, the "50 %" awaited below.
  put("data/polls_course_room/p1/poll",
      {{"activePoll", {{"activePollData", {{"question", "Noble gas?"}, {"options", {"Nitrogen", "Argon"}}, {"totalOptions", 2},
                                           {"answer", {1}}, {"pollStatus", "0"}, {"pollId", "p1"}}}}},
       {"activePollAnswer", {{"option0", 1}, {"option1", 0}}}});
  put("data/CourseRoomChat/room_14/m", {{"postedAt", now() - 60'000}, {"userId", "-1"}, {"type", "poll"}, {"pollId", "p1"},
                                        {"pollStatus", "0"}, {"question", "<p>Noble gas?</p>"}});
  models::GroupChatRoomModel room{.roomId = "room_14", .roomName = "General", .onlyAdminCanMessage = false, .createdAt = now()};
  moveTo(driver->element(byType<Home>()), std::make_shared<GroupChatScreen>(GroupChatScreenOptions{
                                               .roomId = "room_14", .room = room, .title = "General"}));
  ASSERT_TRUE(driver->waitFor(text("Argon"), 20s)) << driver->dumpTree();
  const auto options = driver->all(byType<PollOptionsTile>());
  ASSERT_EQ(options.size(), 2u);
  EXPECT_GT(driver->rectOf(*options[0]).width(), 200) << "the options are wide enough to tap";
  driver->tap(text("Argon"));
  ASSERT_TRUE(driver->waitFor(text("50 %"), 20s)) << driver->dumpTree();
  EXPECT_EQ(at("data/polls_course_room/p1/poll/activePollAnswer")["option1"], 1);
  // The correct option takes its green bar across half its width.
  const QImage image = driver->grab();
  // The tiles are looked up again, because the vote may have rebuilt them.
  const auto tiles = driver->all(byType<PollOptionsTile>());
  ASSERT_EQ(tiles.size(), 2u);
  const QRect argon = driver->rectOf(*tiles[1]);
  // At a share of 50 % the bar ends halfway, so a point at a quarter of the width lies on it and
  // one at three quarters lies past it. In a tile 400 pixels wide these are 100 and 300 pixels
  // from the left. Both are read 3 pixels above the bottom edge.
  const QColor bar = image.pixelColor(argon.left() + argon.width() / 4, argon.bottom() - 3);
  const QColor rest = image.pixelColor(argon.left() + argon.width() * 3 / 4, argon.bottom() - 3);
  // Green has to lead red by more than 30, so white or grey, whose channels are equal, fails.
  EXPECT_GT(bar.green(), bar.red() + 30) << "green where the share is";
  EXPECT_NE(bar, rest) << "the bar ends at the share";
}

}  // namespace
}  // namespace app
