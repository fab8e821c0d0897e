// A student's current affairs, posts, blogs and Telegram groups, from the home's tiles: the
// current-affairs tabs in the configured order, the institute's posts, the blogs with their
// second page, and a bought folder course's Telegram invite and groups.
#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

class SocialJourney : public HomeStripJourney {
 protected:
  void backHome() {
    for (int step = 0; step < 4 && !appears(ofType("Dashboard"), 2'000); ++step) key("Escape");
    if (!appears(ofType("Dashboard"), kLimitMs)) fail("Escape did not lead back to the home");
    settle();
  }

  bool asked(const std::string& path, const std::string& field, const std::string& value) {
    for (const auto& request : requestsTo(path))
      if (request.value(field, "") == value) return true;
    return false;
  }

  // The home's strip turned back to its start: the home keeps where the last tile left it.
  void stripToStart() {
    for (int turn = 0; turn < 100 && turnStrip(kBack); ++turn) {
    }
  }

  // Turns the wheel over `over` until `wanted` shows.
  void wheelUntil(const json& over, const json& wanted) {
    const Shown list = waitFor(over);
    for (int turn = 0; turn < 40 && findAll(wanted).empty(); ++turn) {
      display().wheel(list.centre(), -3);
      settle(2'000);
    }
    waitFor(wanted);
  }
};

TEST_F(SocialJourney, AStudentReadsCurrentAffairsPostsAndBlogsAndGetsAFolderCoursesTelegramInvite) {
  signIn();
  waitFor(ofType("Dashboard"));
  ASSERT_TRUE(pollUntil([&] { return !tileTitles().empty(); })) << "the sample home shows no tiles";

  openTile("Current Affairs");
  waitFor(text("Daily Current Affairs: 16 December"));
  // The configured order: Today (the daily tab's own title), Videos, Monthly, Bytes, PDF, Quiz.
  const Shown today = waitFor(text("Today")), videos = waitFor(text("Videos")), monthly = waitFor(text("Monthly"));
  EXPECT_LT(today.screen.right(), videos.screen.left());
  EXPECT_LT(videos.screen.right(), monthly.screen.left());
  shot("current-affairs");
  click(text("Videos"));
  waitFor(text("This Week in Current Affairs"));
  click(text("Monthly"));
  waitFor(text("Monthly Digest: November 2026"));
  shot("current-affairs-monthly");
  EXPECT_TRUE(asked("/api/get/currentaffairs", "start", "-1"));
  EXPECT_TRUE(asked("/api/get/examspecialv2", "start", "0"));
  backHome();

  openTile("Recent Posts");
  waitFor(text("JEE 2027 batch admissions are open"));
  shot("feed");
  EXPECT_TRUE(asked("/api/get/getposts", "courseid", ""));
  backHome();

  openTile("Blogs");
  waitFor(text("How to revise Physics in 30 days"));
  wheelUntil(text("How to revise Physics in 30 days"), text("The last week before the exam"));
  shot("blogs-second-page");
  EXPECT_TRUE(asked("/api/get/blogsv2", "start", "10")) << "the second page starts after the first page's ten";
  backHome();

  // A bought folder course asks for its invite and offers it above its tabs.
  stripToStart();
  openMainsCourse("Complete JEE Course 2027");
  waitFor(text("Join our Telegram Group"));
  EXPECT_TRUE(asked("/api/telegram/fetchTelegramLink", "item_id", "40"));
  EXPECT_TRUE(asked("/api/telegram/fetchTelegramLink", "item_type", "10"));
  shot("telegram-reminder");
  reveal(text("Telegram"));  // the tab strip scrolls: the course has more tabs than the window is wide
  click(text("Telegram"));
  waitFor(text("JEE 2027: Doubts and Announcements"));
  shot("telegram-groups");
  EXPECT_TRUE(asked("/api/get/telegram", "course_id", "40"));
}

}  // namespace
}  // namespace journeys
