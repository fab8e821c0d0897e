/*
 * Drives the My Zone, recent activity and quick links screens, then the factory for featured video
 * cards, and checks what each shows and which requests it causes. Stored history, server faults
 * and the edition are put in place before a screen is built, because the screen is expected to
 * reflect them from its first load. The screen tests go through the fixture's tester and server,
 * and the show helpers wait until a page has settled on its content, its empty message or its
 * error. The edition lives in the FlavorConfig singleton, so a test that switches it affects
 * whatever is built afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/home/screen_router/screen_router.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/quick_links/quick_link_cards.h"
#include "app/screens/quick_links/quick_links.h"
#include "app/screens/recent_activity/recent_activity_screen.h"
#include "app/storage/store_keys.h"
#include "app/ui/image_builder.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "app/ui/web/my_web_view.h"
#include "platform/prefs/prefs.h"
#include "tests/app/config/test_edition.h"
#include "tests/app/screens/bot_check.h"
#include "tests/app/screens/search/screens_fixture.h"

namespace app::testing {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;

class SideScreensTest : public ScreensFixture {};

// ---- My Zone

TEST_F(SideScreensTest, MyZoneShowsCoursesAndTestsFromTheDrawerAndBothTiles) {
  // The title differs from the "My Zone" used for the drawer, so a match proves that a remote
  // tile's own title reaches the layout instead of a fixed text.
  TileModel remoteTile;
  remoteTile.title = "Zone of Mine";
  remoteTile.type = TileType::myZone;
  remoteTile.remote = true;
  const TileMap local = DefaultConfig::defaultHomeTiles(SecondaryHomeConfig{});
  struct Case {
    const char* name;
    engine::ViewRef screen;
    std::string title;
  };
  const std::vector<Case> cases{
      {"drawer", screenFor(ScreenTarget{.screen = AppScreen::myZone, .title = "My Zone"}), "My Zone"},
      {"local tile", local.find(TileType::myZone)->screen, local.find(TileType::myZone)->title},
      {"remote tile", DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remoteTile), "Zone of Mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.screen);
    show(c.screen);
    // The cast to a reference throws std::bad_cast on a mismatch, so a screen built on another
    // layout fails the test instead of being read as the wrong type.
    const auto& layout = dynamic_cast<const TabLayout&>(tester->element(byType<TabLayout>()).view());
    EXPECT_EQ(layout.title, c.title);
    EXPECT_TRUE(layout.useNestedScroll);
    EXPECT_TRUE(layout.useButtonsTabBar);
    EXPECT_TRUE(tester->exists(text("Courses")));
    EXPECT_TRUE(tester->exists(text("Tests")));
    ASSERT_TRUE(tester->exists(byType<MyCourses>()));
    EXPECT_FALSE(dynamic_cast<const MyCourses&>(tester->element(byType<MyCourses>()).view()).showAppBar)
        << "the course list shows without its own app bar";
  }
}

// ---- Recent activity

testing::Json historyEntry(testing::Json video, std::string folderWise) {
  // update() overwrites keys of the same name, so callers give only the fields a test is about,
  // and these four always take the values set here.
  video.update({{"livestream_links", testing::Json::array()}, {"low_latency_enabled", false}, {"links", testing::Json::array()}, {"ytFlag", "0"}});
  // The folder flag sits in the course part of an entry, not in the video part. The tap test
  // relies on this to follow it from storage into the details request.
  return {{"videoData", std::move(video)},
          {"courseData", {{"id", "5"}, {"course_name", "Maths"}, {"folder_wise_course", std::move(folderWise)}}},
          {"timestamp", "2024-03-05T14:30:00.000"}};
}

class RecentActivityTest : public ScreensFixture {
 protected:
  // Waits for the write to finish, so a screen shown afterwards can't read the preferences too
  // early.
  void storeHistory(std::string value) {
    wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kVideoHistoryList, std::move(value)));
  }
  // Waits for either outcome, the empty message or the list, so one helper serves both kinds of
  // test. The caller has to assert which of the two came up.
  void showHistory() {
    show(DefaultConfig::defaultHomeTiles(SecondaryHomeConfig{}).find(TileType::recentActivity)->screen);
    ASSERT_TRUE(waitFor({byType<NoData>(), byKey("recent-activity-list")}));
  }
};

TEST_F(RecentActivityTest, NothingStoredOrAValueThatIsNotJsonSaysNoRecentActivity) {
  for (const std::string& value : std::vector<std::string>{"", "{not json"}) {
    SCOPED_TRACE(value);
    // An empty value is not written at all, so that pass sees the key untouched. A pass that does
    // write leaves its value behind, which is why the unwritten case has to come first.
    if (!value.empty()) storeHistory(value);
    showHistory();
    EXPECT_TRUE(tester->exists(text("Recent Activity")));
    EXPECT_EQ(noDataMessage(), "No recent activity");
  }
}

TEST_F(RecentActivityTest, CardsShowTheirTextsOrTheDefaultsAndOpenWithTheFolderFlag) {
  // The second entry has no title, duration or thumbnail, so its card must fall back to the
  // defaults. Both entries share the id 710 and differ in the folder flag, "1" and "0", so only
  // the flag tells their requests apart.
  storeHistory(testing::Json::array({historyEntry({{"id", "710"}, {"course_id", "5"}, {"Title", "Limits"}, {"duration", "00:42:10"},
                                                   {"thumbnail", "https://cdn.brightfen.test/limits.png"}},
                                                  "1"),
                                     historyEntry({{"id", "710"}, {"course_id", "5"}}, "0")})
                   .dump());
  showHistory();
  EXPECT_TRUE(tester->exists(text("Limits")));
  EXPECT_TRUE(tester->exists(text("00:42:10")));
  EXPECT_TRUE(tester->exists(text("Unknown Video")));
  EXPECT_TRUE(tester->exists(text("00:00:00")));
  // Looks only inside the second card, the one stored without a thumbnail.
  const auto& bare = dynamic_cast<const ImageBuilder&>(
      tester->element(engine::descendantOf(byKey("recent-activity-card-1"), byType<ImageBuilder>())).view());
  EXPECT_FALSE(bare.imageUrl) << "no thumbnail: the placeholder";
  EXPECT_EQ(bare.width, 80);
  EXPECT_EQ(bare.height, 60);

  // A tap plays the item as any recorded item: its details are asked for with the folder flag.
  const std::string details = "/api/get/fetchVideoDetailsById", watched = "/api/post/watch_videov2";
  for (const auto& [card, flag] : {std::pair{"recent-activity-card-0", "1"}, std::pair{"recent-activity-card-1", "0"}}) {
    SCOPED_TRACE(card);
    showHistory();
    // Requests add up over both passes, so the counts are taken before the tap. Without them the
    // second pass would be satisfied at once by the first card's request and would read its flag
    // "1" where "0" is expected.
    const size_t asked = server.requestsTo(details).size(), reported = server.requestsTo(watched).size();
    tester->tap(byKey(card));
    // The bot check is answered on each poll, so one that comes up during the wait doesn't hold
    // back the request.
    ASSERT_TRUE(tester->pumpUntil([&] {
      answerBotCheck(*tester);
      return server.requestsTo(details).size() > asked;
    }));
    EXPECT_EQ(server.requestsTo(details).back().at("video_id"), "710");
    EXPECT_EQ(server.requestsTo(details).back().at("folder_wise_course"), flag);
    // The opening goes on to its end (the loader gone, the player on top) before the next page
    // replaces this one: the opening still holds the page's context.
    ASSERT_TRUE(tester->pumpUntil([&] {
      answerBotCheck(*tester);
      return server.requestsTo(watched).size() > reported && routeCount() == 2 && !tester->exists(text("Please wait..."));
    }));
    tester->pumpAndSettle();
  }
}

// ---- Quick links

class QuickLinksTest : public ScreensFixture {
 protected:
  // Any of the three outcomes ends the wait: the grid, the empty message or the error text. Each
  // test then asserts the one it expects.
  void showLinks(std::string title = "Quick Links") {
    show(std::make_shared<QuickLinks>(std::move(title)));
    ASSERT_TRUE(waitFor({byKey("quick-links-grid"), byType<NoData>(), byKey("quick-links-error")}));
  }
};

TEST_F(QuickLinksTest, TheLinksShowAsCardsWhoseViewButtonOpensTheLinkInTheApp) {
  showLinks();
  ASSERT_TRUE(tester->exists(byKey("quick-links-grid"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Syllabus")));
  // The tap itself is expected to throw, and the check after settling confirms that no web view
  // opened either.
  EXPECT_ANY_THROW(tester->tapAt(byKey("quick-link-card-7"), {20, 20})) << "in this edition only the button opens the link";
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<MyWebView>()));
  tester->tap(engine::descendantOf(byKey("quick-link-card-7"), text("View")));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<MyWebView>()));
  // The expected address starts with the test server's root, so the web view must receive a full
  // URL and not just the path of the page.
  EXPECT_EQ(dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view()).url, server.rootUrl() + "files/pages/syllabus");
}

TEST_F(QuickLinksTest, InEditions417And419ATapAnywhereOnTheCardOpensIt) {
  for (int edition : {417, 419}) {
    SCOPED_TRACE(edition);
    // Set before the page is built, since the kind of card depends on the edition.
    FlavorConfig::instance().flavor = flavorAt(edition);
    showLinks();
    EXPECT_FALSE(tester->exists(text("View")));
    // The tap lands on the title, with no View button on the page, so it is the card itself that
    // opens the link.
    tester->tap(text("Syllabus"));
    tester->pumpAndSettle();
    EXPECT_TRUE(tester->exists(byType<MyWebView>()));
  }
}

TEST_F(QuickLinksTest, AnEmptyListSaysNoAndTheTitleAndAFailureShowsItsTextCentred) {
  // A successful answer with no entries leads to the empty message, which is built from the page's
  // title: "Links" gives "No Links".
  server.faults().set("/api/get/quick_links", {.kind = FaultKind::EmptyList, .status = 200, .message = "Success"});
  showLinks("Links");
  EXPECT_EQ(noDataMessage(), "No Links");

  // Replaces the fault set above for the same path. This answer counts as a failed load although
  // its status is 200, so the error text shows in place of the grid.
  server.faults().set("/api/get/quick_links", {.kind = FaultKind::NoMessageBody, .status = 200});
  showLinks();
  ASSERT_TRUE(tester->exists(byKey("quick-links-error")));
  EXPECT_FALSE(tester->exists(byKey("quick-links-grid")));
  EXPECT_TRUE(tester->exists(engine::descendantOf(byType<engine::Center>(), byKey("quick-links-error"))));
}

TEST(FeaturedVideoCards, OnlyEditions417And419MakeTheWholeCardPlay) {
  // This test has no fixture, so it sets up the configuration itself and resets the singleton at
  // the end. Otherwise edition 419 would leak into tests that run later in the same process.
  freshBrightfenConfig();
  models::FeaturedClassData video;
  video.link = "dQw4w9WgXcQ";
  video.title = "Trigonometry";
  // A pointer cast yields null on a mismatch, so each of these checks is a test of the card's
  // concrete type.
  EXPECT_TRUE(dynamic_cast<const YoutubeCard*>(getFeaturedVideoCard(video).get()));
  FlavorConfig::instance().flavor = flavorAt(417);
  EXPECT_TRUE(dynamic_cast<const SaldremontYoutubeCard*>(getFeaturedVideoCard(video).get()));
  FlavorConfig::instance().flavor = flavorAt(419);
  EXPECT_TRUE(dynamic_cast<const RembroviYoutubeCard*>(getFeaturedVideoCard(video).get()));
  FlavorConfig::resetForTesting();
}

}  // namespace
}  // namespace app::testing
