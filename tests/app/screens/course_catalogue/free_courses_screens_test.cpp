/*
 * Exercises the free-course screens from the exam list down to the video players. The tests put a
 * screen up with showScreen(), wait for its rows with pumpUntilShown() because the data arrives
 * from the test server a little later, then tap through and read the fields of the view that
 * opened. The expected counts and texts come from the server's sample data, so a change there
 * moves them. The last test puts a fault on the server and lifts it again before it asks for
 * ordinary lists.
 */
#include <gtest/gtest.h>

#include "app/screens/free_courses/free_course_live_upcoming.h"
#include "app/screens/free_courses/free_course_subject.h"
#include "app/screens/free_courses/free_courses.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/screens/video_player/player_targets.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "app/ui/web/my_web_view.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "tests/app/screens/course_catalogue/extras_fixture.h"

namespace app {
namespace {

using engine::descendantOf;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Key = engine::ValueKey<std::string>;

class FreeCoursesScreensTest : public testing::ExtrasFixture {
 protected:
  // Both helpers fill their structs by position, so a field added or moved in the models shifts
  // these values.
  models::FreeCoursesExamData jee() { return {"1", "JEE Main", "Engineering", "", "1", 6}; }
  models::FreeCourseTopicData kinematics() { return {"111", "Kinematics", "", "1"}; }
};

TEST_F(FreeCoursesScreensTest, ExamsWithoutVideosAreHiddenAndAnExamOpensItsThreeTabs) {
  showScreen(std::make_shared<FreeCourses>("Featured Classes"));
  ASSERT_TRUE(pumpUntilShown(text("JEE Main")));
  EXPECT_FALSE(tester->exists(text("NEET"))) << "an exam with totalvideos 0";
  EXPECT_TRUE(tester->exists(text("Engineering")));
  tester->tap(byKey(Key("free-exam-1")));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<TabLayout>()));
  for (const char* tab : {"Live and Upcoming", "Recorded", "Live"}) EXPECT_TRUE(tester->exists(text(tab))) << tab;

  // Every live-tab card has the badge, the upcoming one too; only the live one can be watched.
  ASSERT_TRUE(pumpUntilShown(text("Work and energy")));
  EXPECT_EQ(tester->count(byType<FreeCoursesLiveUpcomingCard>()), 2u);
  EXPECT_EQ(tester->count(descendantOf(byType<FreeCoursesLiveUpcomingCard>(), byType<LiveTag>())), 2u);
  // The label ends in a space, which the finder must be given too. With a single match, the tap
  // below can only reach the live item.
  EXPECT_EQ(tester->count(text("Watch ")), 1u);
  EXPECT_TRUE(tester->exists(text("Live at 2024-04-09 18:00:00")));
  EXPECT_FALSE(tester->exists(text("View PDF"))) << "the live item in this list has no PDF";
  tester->tap(text("Watch "));
  tester->pumpAndSettle();
  // The word class in the template argument names the type even where a function of the same name
  // hides it.
  ASSERT_TRUE(tester->exists(byType<class PlayerOneYoutube>()));
  EXPECT_EQ(dynamic_cast<const class PlayerOneYoutube&>(tester->element(byType<class PlayerOneYoutube>()).view()).url,
            "https://www.youtube.com/watch?v=brightfen21");
}

TEST_F(FreeCoursesScreensTest, TheLiveTabShowsOnlyItsOwnList) {
  // The live-only tab follows the app-wide bloc; the other list's states leave it as it was.
  showScreen(std::make_shared<FreeCourseLiveUpcoming>(jee(), true));
  ASSERT_TRUE(pumpUntilShown(text("View PDF")));
  EXPECT_EQ(tester->count(byType<FreeCoursesLiveUpcomingCard>()), 1u);
  auto& bloc = tester->element(byType<FreeCoursesLiveUpcomingCard>()).read<FreeCoursesBloc>();
  // The event goes to the very bloc the card reads, so the tab sees the other list's state arrive.
  bloc.add(LoadFreeCourseLiveUpcoming{.examId = "1"});
  ASSERT_TRUE(loop.runUntil([&] { return std::holds_alternative<FreeCoursesLiveUpcomingLoaded>(bloc.state()); }));
  tester->pump();
  // The combined list has two cards in the first test, so a tab that took over that state would
  // show 2 here instead of 1.
  EXPECT_EQ(tester->count(byType<FreeCoursesLiveUpcomingCard>()), 1u);
}

TEST_F(FreeCoursesScreensTest, RecordedItemsOpenTheirPlayersAndPdfsShowAsPdfRows) {
  showScreen(std::make_shared<FreeCourseRecorded>(kinematics(), "1", "11"));
  ASSERT_TRUE(pumpUntilShown(byType<FreeCourseRecordedCard>()));
  EXPECT_EQ(tester->count(byType<FreeCourseRecordedCard>()), 3u);
  EXPECT_EQ(tester->count(byType<CourseRecordedPDFCard>()), 1u) << "the PDF item is a PDF row";
  EXPECT_EQ(tester->count(text("View PDF")), 1u) << "only the item with a PDF";

  struct Case {
    std::size_t card;
    std::string opens;
  };
  // The card numbers are positions in the list as the server sends it: the first opens YouTube,
  // the second Vimeo, the third the app's own player.
  for (const Case& c : {Case{0, "youtube"}, Case{1, "vimeo"}, Case{2, "recorded"}}) {
    SCOPED_TRACE(c.opens);
    tester->tap(descendantOf(byType<FreeCourseRecordedCard>().at(c.card), text("Watch ")));
    tester->pumpAndSettle();
    if (c.opens == "youtube") {
      EXPECT_TRUE(tester->exists(byType<class PlayerOneYoutube>()));
    } else if (c.opens == "vimeo") {
      ASSERT_TRUE(tester->exists(byType<MyWebView>()));
      EXPECT_EQ(dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view()).url, "https://vimeo.com/706");
    } else {
      using Player = class RecordedVideoPlayer;
      ASSERT_TRUE(tester->exists(byType<Player>()));
      const auto& player = dynamic_cast<const Player&>(tester->element(byType<Player>()).view());
      EXPECT_TRUE(player.args.model.url.ends_with("/media/clip_360.mp4")) << "an empty file_link plays the download link";
      EXPECT_EQ(player.args.model.title, "Relative velocity");
    }
    // Back to the list, since the next case taps a card on it.
    tester->pageBack();
    tester->pumpAndSettle();
  }
}

TEST_F(FreeCoursesScreensTest, FailuresShowTheirTextAndEmptyListsTheEmptyView) {
  server.faults().set("/api/get/youtubeclassstudyapi",
                      {devserver::FaultKind::GivenBody, 200, "", R"({"status":200,"data":[],"message":"ok"})"});
  showScreen(std::make_shared<FreeCourseSubject>(jee()));
  // The faulty reply's own message is "ok", which doesn't contain "msg", so the text found here is
  // not that message.
  ASSERT_TRUE(pumpUntilShown(engine::find::textContaining("msg")));
  EXPECT_TRUE(tester->exists(byType<engine::Center>()));
  // The topic screens below need the ordinary replies: subject 12 has no topics and subject 11 has
  // Kinematics.
  server.faults().clearAll();
  showScreen(std::make_shared<FreeCourseTopic>(models::FreeCourseSubjectData{"12", "Chemistry", "", "2"}, "1"));
  EXPECT_TRUE(pumpUntilShown(byType<NoData>()));
  showScreen(std::make_shared<FreeCourseTopic>(models::FreeCourseSubjectData{"11", "Physics", "", "1"}, "1"));
  ASSERT_TRUE(pumpUntilShown(text("Kinematics")));
  tester->tap(text("Kinematics"));
  tester->pumpAndSettle();
  EXPECT_TRUE(pumpUntilShown(text("Projectile motion")));
}

}  // namespace
}  // namespace app
