/*
 * Runs the chat, the quick poll, the leaderboard and the hand-raise call bar against a database
 * that the tests write to as the teachers would. A test seeds nodes with put, builds one view with
 * show, then turns the loop until the expected words or node values appear. What the student does
 * is checked in the database through at and in the local store through LocalRepo. The view and the
 * test share one HandRaiseBloc, so events can be added and states read without going through the
 * screen. Writes arrive asynchronously, so a change is waited for before it is judged.
 */
#include <gtest/gtest.h>

#include "app/blocs/hand_raise/hand_raise_bloc.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/ui/live/live_class_views.h"
#include "engine/codec/binary_messenger.h"
#include "engine/media/video_player_controller.h"
#include "engine/nav/application.h"
#include "engine/nav/modal_routes.h"
#include "engine/views/provider.h"
#include "engine/testing/fake_media_host.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using engine::find::text;
using testing::Json;

// The live views headless on the fake clock against the devserver's database, the teachers'
// side writing through `seed`, student 42 ("Asha") signed in.
class LiveViewsTest : public testing::FirebaseTest {
 protected:
  void SetUp() override {
    FirebaseTest::SetUp();
    handRaise = std::make_shared<HandRaiseBloc>();
  }
  // The tester was built on the base fixture's loop, so it has to go before the base is torn down.
  void TearDown() override {
    tester.reset();
    FirebaseTest::TearDown();
  }
  // Each call starts a new tester and drops the old tree. The bloc belongs to the fixture and is
  // only lent to the tree, so its state outlives any one view.
  void show(engine::ViewRef view) {
    tester = std::make_unique<engine::ViewTester>(loop);
    tester->pumpView(engine::BlocProvider<HandRaiseBloc>::value(
        *handRaise, engine::Application({.home = engine::Scaffold({.body = std::move(view)})})));
  }
  // Turns the loop (the clock stands still) until `done`, drawing frames.
  bool until(const std::function<bool()>& done) { return tester->pumpUntil(done); }
  bool shows(const std::string& words) { return tester->exists(text(words)); }
  // Milliseconds on the loop's own clock. Message times are offsets from it, so now() - 60000 lies
  // before the chat opens however fast the test runs.
  std::int64_t now() const { return std::chrono::duration_cast<std::chrono::milliseconds>(loop.wallNow().time_since_epoch()).count(); }
  // A userId of "-1" stands for the teacher, and a pinstatus of "1" pins the message. The time of
  // day is fixed text, so order and age rest on postedAt alone.
  static Json message(std::string userId, std::string comment, std::int64_t postedAt, std::string pinstatus = "0") {
    return {{"pinstatus", pinstatus}, {"postedAt", postedAt}, {"userComment", comment}, {"userFlag", "0"},
            {"userId", userId}, {"userName", userId == "-1" ? "Teacher" : "Someone"}, {"userTime", "3:07 PM"}};
  }
  // The class id "L1" links the view to the seeded nodes, which carry it in their paths.
  engine::ViewRef chat(std::string chatStatus = "1") {
    models::LiveVideoPlayerModel model;
    model.recordingSchedule = "L1";
    model.chatStatus = chatStatus;
    return std::make_shared<LiveChats>(LiveChatsOptions{.liveVideoPlayerModel = model});
  }

  // Named icons all share code point 0, so they are found by name.
  static engine::Finder iconNamed(std::string name) {
    return engine::Finder("icon " + name, [name](const engine::Element& e) {
      const auto* icon = dynamic_cast<const engine::Icon*>(&e.view());
      return icon && icon->icon.name == name;
    });
  }

  // The teachers take the raised hand on: the call bar shows.
  void connect(const std::string& key) {
    // The call entry has to exist before the event is added; without it the bloc stays in its
    // requested state. It is filed under the student's id, 42, and not under the request key.
    put("data/handRaise/L1/current_live_call/42", {{"room_id", "room-9"}, {"voice_call_token", "tok"}});
    handRaise->add(ActivateHandRaise{key, "L1"});
    ASSERT_TRUE(until([&] { return shows("Connected"); }));
  }
  // The student hangs up: the request ends and the bar goes.
  void hangUp(const std::string& key) {
    tester->tap(iconNamed("call_end"));
    // The bare loop is enough to see the database change. The bar's disappearance on the next line
    // needs frames drawn, hence until.
    ASSERT_TRUE(loop.runUntil([&] { return at("data/handRaise/L1/users/" + key + "/request_status") == "Ended"; }));
    ASSERT_TRUE(until([&] { return !shows("Connected"); }));
    EXPECT_TRUE(std::holds_alternative<HandRaiseEnded>(handRaise->state()));
  }

  engine::MessengerPair messengers;
  // Built from the messenger pair, so it must stay declared after it: members are constructed in
  // the order of their declaration.
  engine::testing::FakeMediaHost host{messengers.host()};
  std::shared_ptr<HandRaiseBloc> handRaise;
  std::unique_ptr<engine::ViewTester> tester;
};

TEST_F(LiveViewsTest, TheChatFollowsTheTeachersSwitch) {
  show(chat());
  ASSERT_TRUE(until([&] { return shows("Live Chat"); })) << "an absent switch shows the chat";
  put("chat_switcher/L1", false);
  ASSERT_TRUE(until([&] { return !shows("Live Chat"); }));
  put("chat_switcher/L1", true);
  ASSERT_TRUE(until([&] { return shows("Live Chat"); }));
  EXPECT_TRUE(shows("  Admin's and self chats are visble"));
}

TEST_F(LiveViewsTest, SelfChatsShowTeachersSinceOpeningAndOwnCopiesAllChatsTheClassInTimeOrder) {
  // Posted a minute before the chat opens, so Self Chats must leave it out although it comes from
  // the teacher.
  put("adminMessages/L1/old", message("-1", "before the class", now() - 60000));
  put("youtubedata/L1/b", message("7", "from a classmate", now() + 3000));
  // The teacher's id under the class's node, which is not where teachers write. All Chats has to
  // drop it because of where it lies.
  put("youtubedata/L1/fake", message("-1", "a student posing as the teacher", now() + 4000));
  // The comment is a number and the user fields are absent, so this entry cannot be read as a
  // message.
  put("youtubedata/L1/broken", {{"postedAt", now()}, {"userComment", 5}});
  // A valid message except that its time is a word. It cannot be placed in the order, and it must
  // not take the readable messages down with it.
  Json undated = message("7", "no time to order by", 0);
  undated["postedAt"] = "soon";
  put("youtubedata/L1/undated", undated);
  show(chat());
  ASSERT_TRUE(until([&] { return shows("Live Chat"); }));
  // Written once the chat is open and stamped two seconds ahead, so it passes the filter on the
  // opening time.
  put("adminMessages/L1/new", message("-1", "welcome", now() + 2000));
  ASSERT_TRUE(until([&] { return shows("welcome"); }));
  EXPECT_FALSE(shows("before the class"));
  EXPECT_FALSE(shows("from a classmate"));

  // A sent message goes to the class's node, and in Self Chats a copy is kept and shown.
  tester->tap(engine::find::byType<engine::TextField>());
  tester->pumpAndSettle();
  // The page has a text field of its own, so lookups are limited to the open sheet.
  const auto inSheet = [](engine::Finder finder) { return engine::descendantOf(engine::find::byType<engine::BottomSheetFrame>(), finder); };
  tester->tap(inSheet(text("Send")));
  tester->pumpAndSettle();
  EXPECT_TRUE(shows("Message cannot be empty"));
  EXPECT_FALSE(tester->exists(engine::find::byType<engine::BottomSheetFrame>())) << "the sheet closes all the same";
  tester->pump(3s);
  tester->tap(engine::find::byType<engine::TextField>());
  tester->pumpAndSettle();
  // The spaces around the words are trimmed on sending: the database and the local copy are both
  // expected to hold "my doubt".
  tester->enterText(inSheet(engine::find::byType<engine::TextField>()), "  my doubt  ");
  tester->tap(inSheet(text("Send")));
  ASSERT_TRUE(until([&] { return shows("my doubt"); }));
  // Four entries were seeded under this node: b, fake, broken and undated. The sent message makes
  // five, and the refused empty one must not have added any.
  ASSERT_TRUE(loop.runUntil([&] { return at("youtubedata/L1").size() == 5; }));
  Json sent;
  const Json node = at("youtubedata/L1");
  // The new entry's key is not known beforehand, so the message is found by its words. The null
  // default covers entries without a comment.
  for (const auto& [key, value] : node.items())
    if (value.value("userComment", Json()) == "my doubt") sent = value;
  EXPECT_EQ(sent["userId"], "42");
  EXPECT_TRUE(sent["postedAt"].is_number_integer()) << "the database's own time";
  const auto copies = wait(storage::LocalRepo::getLocalChatMessages("L1"));
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].userComment, "my doubt");

  // All Chats: the class's messages without the false teacher and the broken one, oldest first.
  put("data/live_chat_switcher/L1", 1);
  ASSERT_TRUE(until([&] { return tester->exists(engine::find::byType<engine::DropdownButton<std::string>>()); }));
  // Items count from zero, so 1 picks the second entry, All Chats.
  tester->chooseDropdownItem(engine::find::byType<engine::DropdownButton<std::string>>(), 1);
  ASSERT_TRUE(until([&] { return shows("from a classmate") && shows("my doubt"); }));
  EXPECT_FALSE(shows("a student posing as the teacher"));
  EXPECT_FALSE(shows("no time to order by")) << "skipped alone: the others still show";
  EXPECT_FALSE(shows("  Admin's and self chats are visble"));
  const auto texts = tester->visibleTexts();
  // Gives a text's position on the screen and hides the fixture's at from here on. A missing text
  // yields the list's size, so the comparison below relies on the classmate's message having been
  // waited for above.
  const auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  // The messages were stamped about 2000 and 3000 ms ahead and come from different nodes, so the
  // order shows that both sources are merged by time.
  EXPECT_LT(at("welcome"), at("from a classmate"));

  // The teachers' privacy switch at 2 forces Self Chats and hides the selector.
  put("data/live_chat_switcher/L1", 2);
  ASSERT_TRUE(until([&] { return !tester->exists(engine::find::byType<engine::DropdownButton<std::string>>()); }));
  EXPECT_FALSE(shows("from a classmate"));
}

TEST_F(LiveViewsTest, TheNewestPinnedMessageShowsOverTheList) {
  // Both pins are older than the opening of the chat, so pinned messages escape the filter that
  // hides old ones. The student's, one second old, wins over the teacher's at five: age decides,
  // not the sender.
  put("adminMessages/L1/a", message("-1", "pinned by the teacher", now() - 5000, "1"));
  put("youtubedata/L1/s", message("7", "pinned question", now() - 1000, "1"));
  show(chat());
  ASSERT_TRUE(until([&] { return shows("pinned question"); }));
  EXPECT_FALSE(shows("pinned by the teacher"));
}

TEST_F(LiveViewsTest, AVoteCountsOnceScoresAndIsKeptWhileThePollIsUp) {
  // The answer list holds option indexes, so 0 makes "4" the correct choice. The counts start at 3
  // and 1, and a right vote is worth 4 points.
  put("data/live_quick_polls/L1", {{"active_poll", {{"totalOptions", 2}, {"question", "2 + 2?"}, {"options", {"4", "5"}}, {"answer", {0}}}},
                                   {"active_poll_answer", {{"option_0", 3}, {"option_1", 1}}},
                                   {"start_polling", 1}, {"positive_marks", 4}, {"negative_marks", 1}, {"enable_leaderboard", "true"}});
  // 65 seconds are shown as minutes and seconds without padding: 65 / 60 = 1 with 5 left over,
  // hence "1 : 5".
  put("data/live_quick_poll_timer/L1/remainingTimer", 65);
  show(std::make_shared<Poll>("L1", false));
  ASSERT_TRUE(until([&] { return shows("2 + 2?") && shows("1 : 5"); }));
  tester->tap(text("2 + 2?"));  // folds the options out
  ASSERT_TRUE(until([&] { return shows("5"); }));
  // Option 0 holds 3 of the 4 votes, so 75 % is what would show if the shares were given away
  // early.
  EXPECT_FALSE(shows("75 %")) << "no shares before the vote";
  tester->tap(text("4"));
  tester->tap(text("5"));
  // The count goes from 3 to 4 by the vote. The score in the next line is also 4, but that is the
  // positive mark for a right answer.
  ASSERT_TRUE(loop.runUntil([&] { return at("data/live_quick_polls/L1/active_poll_answer/option_0") == 4; }));
  ASSERT_TRUE(loop.runUntil([&] { return at("data/live_quick_polls/L1/leaderboard/user_42/score") == 4; }));
  EXPECT_EQ(at("data/live_quick_polls/L1/active_poll_answer/option_1"), 1) << "the second tap counts nothing";
  ASSERT_TRUE(wait(storage::LocalRepo::getPollVote("L1")).has_value());
  tester->pump(2s);  // the tile folds in after a vote
  ASSERT_FALSE(shows("5"));
  tester->tap(text("2 + 2?"));
  // With the new vote the shares are 4 of 5 and 1 of 5, so 80 % and 20 %.
  ASSERT_TRUE(until([&] { return shows("80 %") && shows("20 %"); }));

  // Writing null removes the node, which takes the poll down. The stored vote has to go with it,
  // or the next poll in this class would look answered already.
  put("data/live_quick_polls/L1/active_poll", Json());
  ASSERT_TRUE(until([&] { return !shows("2 + 2?"); }));
  ASSERT_TRUE(loop.runUntil([&] { return !wait(storage::LocalRepo::getPollVote("L1")).has_value(); }));
}

TEST_F(LiveViewsTest, TwoQuickTapsOnOneOptionCountOnce) {
  put("data/live_quick_polls/L1", {{"active_poll", {{"totalOptions", 2}, {"question", "Pick"}, {"options", {"A", "B"}}}},
                                   {"active_poll_answer", {{"option_0", 0}, {"option_1", 0}}},
                                   {"start_polling", 1}});
  show(std::make_shared<Poll>("L1", true));  // over the video it starts folded out
  ASSERT_TRUE(until([&] { return shows("A"); }));
  // Both taps before the loop turns: the first has not been recorded when the second comes.
  tester->tap(text("A"));
  tester->tap(text("A"));
  ASSERT_TRUE(until([&] { return shows("100 %"); }));
  // Comparing the whole node catches a double count, which would leave option_0 at 2, as well as a
  // vote put on the wrong option.
  EXPECT_EQ(at("data/live_quick_polls/L1/active_poll_answer"), Json({{"option_0", 1}, {"option_1", 0}}));
  EXPECT_TRUE(at("data/live_quick_polls/L1/leaderboard").is_null()) << "a poll without correct answers scores nothing";
}

TEST_F(LiveViewsTest, AVoteTheCountDidNotTakeIsTakenBack) {
  put("data/live_quick_polls/L1", {{"active_poll", {{"totalOptions", 2}, {"question", "Pick"}, {"options", {"A", "B"}}}},
                                   {"active_poll_answer", {{"option_0", 0}, {"option_1", 0}}},
                                   {"start_polling", 1}});
  show(std::make_shared<Poll>("L1", true));
  ASSERT_TRUE(until([&] { return shows("A"); }));
  // The fault is tied to the path of the counts alone, so other requests still succeed and only
  // the counting fails.
  const std::string counts = "/rtdb/data/live_quick_polls/L1/active_poll_answer.json";
  server->faults().set(counts, devserver::Fault{.status = 500});
  tester->tap(text("A"));
  ASSERT_TRUE(until([&] { return shows("Your vote could not be counted. Please try again."); }));
  EXPECT_FALSE(wait(storage::LocalRepo::getPollVote("L1")).has_value()) << "the stored vote goes";
  // An answered poll shows its shares, and with no votes counted they would read 0 %. Their
  // absence means that the options can be chosen again.
  EXPECT_FALSE(shows("0 %")) << "the poll is unanswered again";
  // The fault must be lifted before the second vote, which is expected to go through.
  server->faults().clear(counts);

  // Waiting with until leaves the clock where it is, so the time for folding in has to be pumped
  // explicitly.
  tester->pump(2s);  // folded in after the tap
  tester->tap(text("Pick"));
  ASSERT_TRUE(until([&] { return shows("B"); }));
  tester->tap(text("B"));
  // The failed tap on A left nothing behind, so B holds 1 of 1 votes.
  ASSERT_TRUE(until([&] { return shows("100 %"); }));
  EXPECT_EQ(at("data/live_quick_polls/L1/active_poll_answer/option_1"), 1);
  EXPECT_TRUE(wait(storage::LocalRepo::getPollVote("L1")).has_value());
}

TEST_F(LiveViewsTest, TheLeaderboardShowsTheBestFirstAndDashesForEmptyCells) {
  put("data/live_quick_polls/L1/enable_leaderboard", true);
  // The scores are seeded as 2, 9 and 5, so the order by key differs from the order by score. Only
  // the first word of a name is shown: "Asha Verma" becomes "Asha".
  put("data/live_quick_polls/L1/leaderboard", {{"user_1", {{"name", "Ravi Kumar"}, {"score", 2}}},
                                               {"user_2", {{"name", "Asha Verma"}, {"score", 9}}},
                                               {"user_3", {{"name", "Mina"}, {"score", 5}}}});
  show(std::make_shared<PollLeaderBoard>("L1"));
  ASSERT_TRUE(until([&] { return shows("View Leaderboard"); }));
  tester->tap(text("View Leaderboard"));
  ASSERT_TRUE(until([&] { return shows("1. Asha"); }));
  EXPECT_TRUE(shows("9 Points"));
  EXPECT_TRUE(shows("2. Mina"));
  EXPECT_TRUE(shows("3. Ravi"));
  EXPECT_TRUE(shows("10.    -"));
  // Ten places less three players leaves seven empty rows. The name cells carry their rank, as in
  // "10.    -", so the bare dash matches one other cell in each of those rows.
  EXPECT_EQ(tester->count(text("    -")), 7u);
}

TEST_F(LiveViewsTest, ARaisedHandBecomesACallBarThatTheAdminMutesAndTheStudentEnds) {
  show(std::make_shared<HandRaiseCallWidget>("L1"));
  handRaise->add(RequestHandRaise{"L1"});
  ASSERT_TRUE(loop.runUntil([&] { return std::holds_alternative<HandRaiseRequested>(handRaise->state()); }));
  const std::string key = std::get<HandRaiseRequested>(handRaise->state()).requestKey;
  // Requested only once the request is in the database, as the one child of the class.
  const Json users = at("data/handRaise/L1/users");
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[key]["request_status"], "Pending");
  EXPECT_EQ(users[key]["user_id"], "42");
  // The room stays empty in the request; its id comes later from the teachers' call entry.
  EXPECT_EQ(users[key]["room_id"], "");
  EXPECT_EQ(wait(storage::store::prefs().getText("HAND_RAISE_L1")), key) << "kept under a prefix, never the bare class id";
  EXPECT_FALSE(wait(storage::store::prefs().getText("L1")).has_value());

  // Before the teachers open the call nothing changes.
  handRaise->add(ActivateHandRaise{key, "L1"});
  // The condition is never met, so the loop turns for the full 300 ms. That gives a wrong
  // activation time to show before the state is checked.
  loop.runUntil([] { return false; }, 300ms);
  EXPECT_TRUE(std::holds_alternative<HandRaiseRequested>(handRaise->state()));
  EXPECT_FALSE(shows("Connected"));

  connect(key);
  EXPECT_EQ(std::get<HandRaiseActive>(handRaise->state()).roomId, "room-9");

  put("data/handRaise/L1/users/" + key + "/is_admin_muted", true);
  ASSERT_TRUE(until([&] { return tester->exists(iconNamed("mic_off")); }));
  tester->pump(1100ms);
  EXPECT_TRUE(shows("You have been muted by the Admin"));

  hangUp(key);
}

TEST_F(LiveViewsTest, TheOwnCopiesKeepTheNewestHundred) {
  std::vector<models::LiveCommentModel> sent;
  // Makes m0 to m100 with times from 1000 to 1100, one more than the store is to keep. Trimming
  // drops m0, and the remaining copies come back oldest first.
  for (int i = 0; i < 101; ++i) {
    models::LiveCommentModel copy;
    copy.postedAt = models::JsonValue(Json(1000 + i));
    copy.userComment = "m" + std::to_string(i);
    copy.userId = "42";
    copy.userName = "Asha";
    sent.push_back(copy);
  }
  wait(storage::LocalRepo::saveLocalChatMessages("L1", sent));
  wait(storage::LocalRepo::trimLocalChatMessages("L1"));
  const auto kept = wait(storage::LocalRepo::getLocalChatMessages("L1"));
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.front().userComment, "m1") << "the oldest goes";
  EXPECT_EQ(kept.back().userComment, "m100");
}

TEST_F(LiveViewsTest, TheTeachersAcceptingTheHandOpensTheCallAndRejectingOneEndsTheWait) {
  show(std::make_shared<HandRaiseCallWidget>("L1"));
  // EXPECT is used because ASSERT returns without a value and so cannot stand in a lambda that
  // returns the key. If the request did not arrive, std::get would throw.
  const auto request = [&] {
    handRaise->add(RequestHandRaise{"L1"});
    EXPECT_TRUE(loop.runUntil([&] { return std::holds_alternative<HandRaiseRequested>(handRaise->state()); }));
    return std::get<HandRaiseRequested>(handRaise->state()).requestKey;
  };
  const std::string key = request();
  // The call entry goes in before the status, so the room and token are there by the time the bloc
  // reacts to "Accepted".
  put("data/handRaise/L1/current_live_call/42", {{"room_id", "room-9"}, {"voice_call_token", "tok"}});
  put("data/handRaise/L1/users/" + key + "/request_status", "Accepted");
  ASSERT_TRUE(until([&] { return shows("Connected"); })) << "the request's status alone opens the call";
  hangUp(key);

  // Raising the hand again on the same bloc shows that an ended call does not block a new request.
  const std::string second = request();
  put("data/handRaise/L1/users/" + second + "/request_status", "Rejected");
  EXPECT_TRUE(until([&] { return std::holds_alternative<HandRaiseRejected>(handRaise->state()); }));
  EXPECT_FALSE(shows("Connected"));
}

TEST_F(LiveViewsTest, WhileTheStudentTalksTheLessonIsSilenced) {
  constexpr const char* kLesson = "https://cdn.test/live.m3u8";
  // The address has to be known to the fake host before initialize asks for it. No real stream is
  // opened.
  host.addItem(kLesson, {.duration = 3600s, .size = {640, 360}});
  auto lesson = engine::media::VideoPlayerController::networkUrl(kLesson, {.messenger = &messengers.app()});
  bool ready = false;
  lesson->initialize().then([&] { ready = true; });
  show(std::make_shared<HandRaiseCallWidget>("L1", lesson));
  ASSERT_TRUE(until([&] { return ready; }));
  // Reads the volume on the host's side, so it shows what actually reached the player. The player
  // id is dereferenced unchecked, which is why the test waits for ready first.
  const auto volume = [&] { return host.player(*lesson->playerId())->volume; };

  handRaise->add(RequestHandRaise{"L1"});
  ASSERT_TRUE(loop.runUntil([&] { return std::holds_alternative<HandRaiseRequested>(handRaise->state()); }));
  const std::string key = std::get<HandRaiseRequested>(handRaise->state()).requestKey;
  connect(key);
  EXPECT_EQ(volume(), 1) << "opening the call leaves the lesson as it was";

  tester->tap(iconNamed("mic"));  // the student mutes: the lesson plays on
  ASSERT_TRUE(until([&] { return tester->exists(iconNamed("mic_off")); }));
  EXPECT_EQ(volume(), 1);
  tester->tap(iconNamed("mic_off"));  // and talks: the lesson is silenced
  EXPECT_TRUE(until([&] { return volume() == 0; }));
  hangUp(key);
  EXPECT_TRUE(until([&] { return volume() == 1; })) << "the lesson's sound comes back when the call ends";
}

}  // namespace
}  // namespace app
