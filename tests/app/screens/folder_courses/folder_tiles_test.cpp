/*
 * Checks the rules behind the folder tiles first as plain functions and then through the tiles and
 * the course overview on screen. Models are built from JSON with only the fields a case is about,
 * the way the app receives them. The widget tests call show again for each case, so nothing from
 * the case before is left on screen. Expected texts are compared exactly, including their spaces.
 */
#include <gtest/gtest.h>

#include "app/screens/folder_courses/folder_content_screens.h"
#include "app/screens/folder_courses/folder_content_tiles.h"
#include "app/screens/folder_courses/folder_course_overview.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/test_titles/test_title_by_id_screen.h"
#include "app/screens/video_player/general_video_player.h"
#include "tests/app/screens/folder_courses/folder_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using models::Json;

// The given fields overwrite the defaults by key, so a case names only what differs from a plain
// video in course 40. The defaults hold neither a free flag nor a date.
models::CourseRecordData item(Json fields) {
  Json map{{"id", "1"}, {"Title", "Item"}, {"material_type", "VIDEO"}, {"course_id", "40"}, {"parent_id", "400"},
           {"livestream_links", Json::array()}, {"links", Json::array()}, {"low_latency_enabled", false}};
  map.update(fields);
  return models::CourseRecordData::fromJson(map);
}
models::AllCourseData courseOf(Json fields) { return models::AllCourseData::fromJson(fields); }

TEST(FolderTileRulesTest, LockAvailabilityWatchedAndCounts) {
  struct Lock {
    Json freeFlag;
    Json isPaid;
    bool locked;
  };
  // A free flag of "1" or a paid course opens the content; otherwise it is locked. The paid mark
  // counts both as the number 1 and as the text "1".
  for (const Lock& c : {Lock{"0", "0", true}, Lock{"1", "0", false}, Lock{nullptr, "0", true}, Lock{nullptr, 1, false},
                        Lock{"0", "1", false}, Lock{"", "0", true}}) {
    Json fields = Json::object();
    // A null in the table means the key is left out, while "" is sent as an empty value. Both stay
    // locked in an unpaid course.
    if (!c.freeFlag.is_null()) fields["free_flag"] = c.freeFlag;
    EXPECT_EQ(isContentLocked(item(fields), courseOf({{"is_paid", c.isPaid}})), c.locked) << c.freeFlag << " " << c.isPaid;
  }
  engine::FakeEventLoop loop;
  // The second field is the date in Unix seconds: 4102444800 is the start of 2100 and 946684800
  // the start of 2000. A blank date makes the item available even though its seconds lie in the
  // future.
  EXPECT_TRUE(isContentAvailable(item({{"date_and_time", " "}, {"strtotime", "4102444800"}})));
  EXPECT_FALSE(isContentAvailable(item({{"date_and_time", "01 Jan 2100"}, {"strtotime", "4102444800"}})));
  EXPECT_TRUE(isContentAvailable(item({{"date_and_time", "01 Jan 2000"}, {"strtotime", "946684800"}})));

  EXPECT_TRUE(isWatched(item({{"id", "7"}}), {"7"}));
  // Being in the watched list counts for a video but not for a PDF with the same id.
  EXPECT_FALSE(isWatched(item({{"id", "7"}, {"material_type", "PDF"}}), {"7"}));
  // A count of zero is left out, one takes the singular, and each text after the first starts with
  // two spaces.
  EXPECT_EQ(folderCountTexts(item({{"videos_count", "1"}, {"tests_count", "0"}, {"files_count", "3"}})),
            (std::vector<std::string>{"1 Video,", "  3 Files"}));
  EXPECT_EQ(folderCountTexts(item({{"videos_count", "4"}, {"tests_count", "1"}, {"files_count", "1"}})),
            (std::vector<std::string>{"4 Videos", "  1 Test", "  1 File"}));
}

TEST(FolderTileRulesTest, OverviewValidityAndDiscountTexts) {
  struct Case {
    Json fields;
    std::string text;
  };
  // In mode 0, 24 months reads as valid till the exam while 12 months is printed as it is. In mode
  // 2 the dates come as year, month and day, so 27-01-15 becomes 15 Jan 2027, and an unreadable
  // date leaves its place empty. Without a mode the number is printed with whatever type is given,
  // here none.
  const Case cases[] = {
      {{{"expiry_mode", "0"}, {"validity", "24"}, {"validity_type", "Months"}}, "Validity - Validity till exam"},
      {{{"expiry_mode", "0"}, {"validity", "12"}, {"validity_type", "Months"}}, "Validity - 12 Months"},
      {{{"expiry_mode", "1"}}, "Validity - Lifetime"},
      {{{"expiry_mode", "2"}, {"start_date", "27-01-15"}, {"end_date", "bad"}}, "Starts on 15 Jan 2027 | Ends on "},
      {{{"validity", "6"}}, "Validity- 6 "},
  };
  for (const auto& c : cases) EXPECT_EQ(folderCourseValidityText(courseOf(c.fields)), c.text) << c.fields.dump();
  // The discount is the part of the full price that is saved, with two decimals: (1000 - 600) /
  // 1000 gives 40.00, and (999 - 499) / 999 gives 50.05.
  EXPECT_EQ(overviewDiscountText(600, 1000), "40.00");
  EXPECT_EQ(overviewDiscountText(499, 999), "50.05");
}

class FolderTilesTest : public testing::FolderFixture {};

TEST_F(FolderTilesTest, ThePriceRowShowsTheShownPriceTheStruckMrpAndTheBadge) {
  struct Case {
    const char* name;
    Json fields;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // A price without GST of -1 is passed over, so 600 against 1000 gives 40%. A price without GST
  // of 600 takes the place of 700, and 399 / 999 = 39.94% is rounded to 40. With a price of 0 the
  // 500 is not shown, yet the badge still sets it against 1000. A bought course shows no price at
  // all.
  const std::vector<Case> cases = {
      {"discount", {{"price", "600"}, {"mrp", "1000"}, {"price_without_gst", "-1"}}, {"₹600", "₹1000", "40% Off"}, {}},
      {"rounded", {{"price", "700"}, {"mrp", "999"}, {"price_without_gst", "600"}}, {"₹600", "40% Off"}, {"₹700"}},
      {"no price above 0", {{"price", "0"}, {"mrp", "1000"}, {"price_without_gst", "500"}}, {"₹1000", "50% Off"}, {"₹500"}},
      {"bought", {{"price", "600"}, {"mrp", "1000"}, {"is_paid", "1"}}, {}, {"₹600", "40% Off"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json fields{{"id", "9"}, {"course_name", "Card"}, {"type", "COURSE"}, {"is_paid", "0"}};
    // The case's fields go over an unpaid course, which is how the bought case turns the paid mark
    // on.
    fields.update(c.fields);
    show(engine::Scaffold({.body = std::make_shared<FolderLevelCourseTile>(courseOf(fields))}));
    for (const auto& shown : c.shown) EXPECT_TRUE(tester->exists(text(shown))) << shown;
    for (const auto& hidden : c.hidden) EXPECT_FALSE(tester->exists(text(hidden))) << hidden;
  }
}

TEST_F(FolderTilesTest, TheOverviewPlaysTheDemoVideoOrShowsThePicture) {
  Json fields{{"id", "9"}, {"course_name", "Card"}, {"is_paid", "1"}, {"course_thumbnail", "https://cdn.test/card.png"}};
  show(engine::Scaffold({.body = std::make_shared<FolderLevelCourseOverViewScreen>(courseOf(fields))}));
  EXPECT_FALSE(tester->exists(byType<GeneralVideoPlayer>()));

  // The same course gains only a video address, so the player's appearance can be put down to that
  // one field.
  fields["course_demo_video"] = "https://cdn.test/demo.mp4";
  show(engine::Scaffold({.body = std::make_shared<FolderLevelCourseOverViewScreen>(courseOf(fields))}));
  ASSERT_TRUE(tester->exists(byType<GeneralVideoPlayer>()));
  const auto& player = static_cast<const GeneralVideoPlayer&>(tester->element(byType<GeneralVideoPlayer>()).view());
  EXPECT_EQ(player.url, "https://cdn.test/demo.mp4");
  EXPECT_FALSE(player.showAppBar);
  EXPECT_TRUE(player.autoPlay);
  EXPECT_TRUE(player.errorView) << "the course picture stands in when the video cannot load";
}

TEST_F(FolderTilesTest, TapsOpenByKindOnlyWhenAvailableAndUnlocked) {
  // The thumbnail is set so that the test page opened further down can be seen to receive it.
  const auto bought = courseOf({{"id", "40"}, {"course_name", "C"}, {"is_paid", "1"}, {"course_thumbnail", "t.png"}});
  const auto notBought = courseOf({{"id", "21"}, {"course_name", "C"}, {"is_paid", "0"}});
  auto tile = [](models::CourseRecordData shown, models::AllCourseData course) {
    return engine::Scaffold({.body = engine::ListView({std::make_shared<FolderCourseContentTile>(
                                 FolderContentTileOptions{.item = std::move(shown), .course = std::move(course)})})});
  };
  // The course is not bought and the item is not free, so the tap brings up the purchase message.
  show(tile(item({{"free_flag", "0"}}), notBought));
  tester->tap(byType<FolderCourseContentTile>());
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Purchase the course to view this content")));

  // The course is bought, so only the future date holds this item back. The single route after the
  // tap shows that nothing was pushed.
  show(tile(item({{"date_and_time", "01 Jan 2100 10:00 AM"}, {"strtotime", "4102444800"}}), bought));
  EXPECT_TRUE(tester->exists(text("Premieres 01 Jan 2100 10:00 AM")));
  EXPECT_FALSE(tester->exists(text("Watch   ")));
  tester->tap(byType<FolderCourseContentTile>());
  tester->pumpAndSettle();
  EXPECT_EQ(tester->navigator().routes().size(), 1u) << "nothing opens";

  // The same kind of date is worded differently for a PDF: "Accessible on" instead of "Premieres".
  show(tile(item({{"material_type", "PDF"}, {"date_and_time", "01 Jan 2100"}, {"strtotime", "4102444800"}}), bought));
  EXPECT_TRUE(tester->exists(text("Accessible on : 01 Jan 2100")));

  // Both ids are given with different values to show which one is used: the test opens with 77,
  // from quiz_title_id.
  show(tile(item({{"material_type", "TEST"}, {"test_title_id", "76"}, {"quiz_title_id", "77"}}), bought));
  tester->tap(byType<FolderCourseContentTile>());
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(byType<TestTitleByIdScreen>()); }));
  const auto& test = dynamic_cast<const TestTitleByIdScreen&>(tester->element(byType<TestTitleByIdScreen>()).view());
  EXPECT_EQ(test.testId, "77");
  EXPECT_TRUE(test.isPurchased);
  EXPECT_EQ(test.image, "t.png");

  // No kind called WORKSHEET is known, so the item falls to the folder case and its own id becomes
  // the folder id.
  show(tile(item({{"id", "555"}, {"material_type", "WORKSHEET"}}), bought));
  tester->tap(byType<FolderCourseContentTile>());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<SubFolderContentScreen>())) << "an unknown kind opens as a folder";
  EXPECT_EQ(dynamic_cast<const SubFolderContentScreen&>(tester->element(byType<SubFolderContentScreen>()).view()).folderId, "555");
}

}  // namespace
}  // namespace app
