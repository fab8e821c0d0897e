/*
 * Drives the comment thread, its replies page and the report button through taps and typed text in
 * a headless window. The tests put comments in the database, show the views and pump frames until
 * the expected text appears, since data arrives some turns after the first frame. What a student
 * sends is then checked on screen, in the database or in both. One tester owns the views for the
 * length of a test, and the guest flag, which swaps the thread for the report button, is shared by
 * the whole process.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/ui/comments/common_comments_screen.h"
#include "app/ui/comments/report_content_button.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "platform/prefs/prefs.h"
#include "tests/app/firebase/firebase_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using testing::Json;

engine::Key key(const std::string& name) { return engine::ValueKey<std::string>(name); }

// The thread under a player and the report button, headless, against the devserver's database.
class CommonCommentsScreenTest : public testing::FirebaseTest {
 protected:
  // The tester runs on the fixture's loop, so its views have to go before the base class tears
  // down what they use.
  void TearDown() override {
    tester.reset();
    FirebaseTest::TearDown();
  }
  void show(engine::ViewRef view) {
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    // The button and the thread share one page, so each test can check which of the two is
    // visible. Expanded gives the thread the height left by the button, as a list inside a column
    // needs a bounded height.
    tester->pumpView(engine::Application({.home = engine::Scaffold({.body = engine::Column(
                                                                        {.children = {std::make_shared<ReportContentButton>(),
                                                                                      engine::Expanded({.child = std::move(view)})}})})}));
  }
  // Returns false on a timeout instead of failing, so callers wrap it in ASSERT_TRUE where the
  // following steps need the widget.
  bool waitFor(const engine::Finder& finder) { return tester->pumpUntil([&] { return tester->exists(finder); }); }
  engine::ViewRef thread(const std::string& contentId) {
    return std::make_shared<CommonCommentsScreen>(CommonCommentsScreenOptions{.contentId = contentId});
  }
  std::unique_ptr<engine::ViewTester> tester;
};

TEST_F(CommonCommentsScreenTest, CardsCountTheirRepliesAndANewCommentClearsTheInput) {
  // The three comments cover two replies, one reply and none. The last has no time either, and
  // must still get a card.
  put("recordedComments/702", {{"a", {{"userComment", "two answers"}, {"postedAt", 3}, {"userName", "ravi kumar"},
                                      {"replies", Json::array({Json{{"userComment", "x"}}, Json{{"userComment", "y"}}})}}},
                               {"b", {{"userComment", "one answer"}, {"postedAt", 2}, {"userName", "tessa"},
                                      {"replies", Json::array({Json{{"userComment", "x"}}})}}},
                               {"c", {{"userComment", "no answer"}, {"userName", "asha"}}}});
  show(thread("702"));
  ASSERT_TRUE(waitFor(text("no answer")));
  EXPECT_TRUE(tester->exists(text("2 replies")));
  // The label has no singular form, so one reply reads "1 replies".
  EXPECT_TRUE(tester->exists(text("1 replies")));
  // One "Reply" for each card, with or without replies.
  EXPECT_EQ(tester->count(text("Reply")), 3u);
  EXPECT_TRUE(tester->exists(text("Ravi Kumar"))) << "each word capitalised";
  EXPECT_TRUE(tester->exists(text("View all")));
  EXPECT_FALSE(tester->exists(byKey(key("report-content")))) << "an ordinary student sees no report button";

  tester->enterText(byKey(key("comment-input")), "   ");
  tester->tap(byKey(key("comment-input-send")));
  tester->pump();
  tester->enterText(byKey(key("comment-input")), "Clear now");
  tester->tap(byKey(key("comment-input-send")));
  ASSERT_TRUE(waitFor(text("Clear now")));
  // The input may be cleared later than the new card appears, so this pumps on. The field is
  // looked up again in each round because a rebuild can replace its view.
  EXPECT_TRUE(tester->pumpUntil([&] {
    const auto& field = dynamic_cast<const engine::TextField&>(tester->element(byKey(key("comment-input"))).view());
    return field.controller && field.controller->text().empty();
  }));
  // Three stored comments plus "Clear now" make four.
  EXPECT_EQ(at("recordedComments/702").size(), 4u) << "the blank one wrote nothing";
}

TEST_F(CommonCommentsScreenTest, UnderThePlayerTheFiftyNewestShowAndViewAllShowsEveryComment) {
  Json stored = Json::object();
  for (int i = 1; i <= 51; ++i)
    stored["c" + std::to_string(100 + i)] = {{"userComment", "comment " + std::to_string(i)}, {"postedAt", i * 1000}, {"userName", "ravi"}};
  put("recordedComments/702", stored);
  show(thread("702"));
  ASSERT_TRUE(waitFor(text("comment 51")));
  // The list on screen and how many comments it holds (a long list builds only what shows).
  auto listed = [&] {
    // Starts at the first card and climbs through its parents to the list around it, so at least
    // one card must be on screen. The list's own count is read because cards outside the window
    // are not built.
    const engine::Element* list = tester->all(byType<CommonCommentCard>()).at(0);
    while (!dynamic_cast<const engine::ListView*>(&list->view())) list = list->parent();
    return static_cast<const engine::ListView&>(list->view()).itemCount();
  };
  EXPECT_EQ(listed(), 50);

  tester->tap(byKey(key("view-all-comments")));
  tester->pumpAndSettle();  // the page's transition, after which the thread below is offstage
  // The check for a card comes first, since listed() takes element 0 and would throw while the new
  // page is still loading.
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(byType<CommonCommentCard>()) && listed() == 51; }));
  // Comment 1 is the oldest and so the last of 51, and it isn't built until the list is scrolled
  // to it.
  tester->scrollUntilVisible(text("comment 1"));
  EXPECT_TRUE(tester->exists(text("comment 1")));
  EXPECT_FALSE(tester->exists(byKey(key("view-all-comments")))) << "the page of its own has no header";
}

TEST_F(CommonCommentsScreenTest, AReplyGoesToTheNextIndexFromTheRepliesPage) {
  Json replies = Json::array();
  for (int i = 0; i < 60; ++i) replies.push_back({{"userComment", "reply " + std::to_string(i)}, {"postedAt", i + 1}});
  put("recordedComments/702", {{"a", {{"userComment", "question"}, {"postedAt", 1}, {"userName", "ravi"}, {"replies", replies}}}});
  show(thread("702"));
  // The card counts all 60 replies, although the replies page loads only the latest ones.
  ASSERT_TRUE(waitFor(text("60 replies")));
  tester->tap(byKey(key("comment-a")));
  ASSERT_TRUE(waitFor(text("reply 59")));
  tester->enterText(byKey(key("reply-input")), "me too");
  tester->tap(byKey(key("reply-input-send")));
  // Indexes 0 to 59 are taken, so the new reply belongs at 60 and the list grows to 61.
  EXPECT_TRUE(tester->pumpUntil([&] { return at("recordedComments/702/a/replies").size() == 61; }));
  EXPECT_EQ(at("recordedComments/702/a/replies/60/userComment"), "me too");
}

TEST_F(CommonCommentsScreenTest, ReviewModeHidesTheThreadAndShowsTheReportButton) {
  put("recordedComments/702", {{"a", {{"userComment", "hidden"}, {"postedAt", 1}}}});
  // The flag has to be set before the views are built. It lives in a singleton and outlasts the
  // test, which is why the last line sets it back.
  FlavorConfig::instance().guestMode = true;
  show(thread("702"));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("Comments")));
  EXPECT_FALSE(tester->exists(byType<engine::TextField>()));
  ASSERT_TRUE(tester->exists(byKey(key("report-content"))));

  tester->tap(byKey(key("report-content")));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(text("Report Content")));
  tester->tap(text("Report"));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Please enter your reason"))) << "an empty reason does nothing";
  // A single space is enough to pass the check for an empty reason; the text is not trimmed first.
  tester->enterText(byKey(key("report-reason")), " ");
  tester->tap(text("Report"));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Submitting report...")));
  // Moves the tester's clock past the time the submitting message stays up, without a real wait of
  // two seconds.
  tester->pump(std::chrono::seconds(2));
  for (int frame = 0; frame < 4; ++frame) tester->pump(std::chrono::milliseconds(100));  // the dialog's closing transition
  EXPECT_TRUE(tester->exists(text(ReportContentButton::notice)));
  EXPECT_FALSE(tester->exists(text("Report Content"))) << tester->navigator().routes().size() << " routes; submitting still shown: " << tester->exists(text("Submitting report..."));
  // The reason is not piled up on the device.
  wait(storage::LocalRepo::settle());
  // There must be no stored value under this key at all; an empty list would fail the check too.
  EXPECT_FALSE(wait(storage::LocalRepo::sharedPreferences().getTextList("REPORTED_CONTENT")));
  FlavorConfig::instance().guestMode = false;
}

}  // namespace
}  // namespace app
