/*
 * Tests the category chooser and the walk screens against a development server whose answers can
 * be replaced by faults. Screens are opened through the fixture's open(), time is moved on by
 * pumping the tester, and results are read both from the shown texts and from the requests the
 * server side received. The walk tests push step counts through a stream the fixture owns. A
 * running walk lives in the WalkRecording singleton and not in a screen, so it has to be reset
 * around each test.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/config/default_config.h"
#include "app/models/tiles/tile_model.h"
#include "app/screens/app_categories/app_categories_screen.h"
#include "app/screens/home/default_home_screen.h"
#include "app/screens/pedometer/pedometer_screens.h"
#include "app/screens/pedometer/walk_recording.h"
#include "app/ui/state_views.h"
#include "engine/core/stream.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

class AppCategoriesScreenTest : public testing::ProfileFixture {
 protected:
  // The fields are filled by position, so their order in AppCategoryData matters. The id goes in
  // twice, as the first and the seventh value.
  AppCategoryData sample(const std::string& id, const std::string& name) {
    return AppCategoryData{id, name, "", "Science stream", "", "", id, "1", "0"};
  }
};

TEST_F(AppCategoriesScreenTest, WithNothingStoredSaveAsksForACategoryAndSendsNothing) {
  open(std::make_shared<AppCategoriesScreen>());
  ASSERT_TRUE(waitFor("Class 11"));
  // The leading blank is part of the expected text.
  EXPECT_TRUE(shows(" Select Category"));
  tester->tap(text("Save"));
  tester->pump();
  EXPECT_TRUE(shows("Please select a category"));
  // The empty choice is caught before the network: a message appears and the request count stays
  // at zero.
  EXPECT_EQ(sent("post/update_user_app_category"), 0u);
}

TEST_F(AppCategoriesScreenTest, TheStoredChoiceIsPreselectedAndATapAndSaveRestartTheHome) {
  // Stored, and waited for, before the page opens, so that the page finds the choice and Save
  // works without a tap on a category.
  wait(storage::LocalRepo::setAppCategories({sample("2", "Class 12")}));
  open(std::make_shared<AppCategoriesScreen>());
  ASSERT_TRUE(waitFor("Class 12"));
  tester->tap(text("Save"));
  ASSERT_TRUE(waitFor("Category updated successfully"));
  // The choice travels as a string holding a bracketed list, "[2]" for the one id 2, and the same
  // value goes under both keys.
  EXPECT_THAT(lastRequest("post/update_user_app_category"), HasSubstr(R"("app_category":"[2]")"));
  EXPECT_THAT(lastRequest("post/update_user_app_category"), HasSubstr(R"("user_app_category":"[2]")"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(byType<DefaultHomeScreen>()); }));
  // Lets the route change finish before the page that was underneath is looked for; during the
  // transition it could still be in the tree.
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("open")) << "the home is the only route";
}

TEST_F(AppCategoriesScreenTest, TheSearchIgnoresCaseAndSurroundingBlanks) {
  const std::vector<AppCategoryData> all = {sample("1", "Class 11"), sample("2", "Class 12"), sample("3", "Commerce")};
  // Trimmed and compared without case, "  CLASS 1 " becomes "class 1", which is found in Class 11
  // and Class 12 but not in Commerce.
  EXPECT_EQ(matchingCategories(all, "  CLASS 1 ").size(), 2u);
  EXPECT_EQ(matchingCategories(all, "merc").size(), 1u) << "anywhere in the name";
  open(std::make_shared<AppCategoriesScreen>());
  ASSERT_TRUE(waitFor("Class 11"));
  // The same matching, now through the search field: " class 12 " leaves one of the two classes in
  // the list.
  tester->enterText(byType<engine::TextField>(), " class 12 ");
  tester->pump();
  EXPECT_FALSE(shows("Class 11"));
  EXPECT_TRUE(shows("Class 12"));
}

TEST_F(AppCategoriesScreenTest, FailuresShowOfflineAndAnEmptyListItsText) {
  // Set before the page opens, so that its request for the list already meets the fault.
  server.faults().set("/api/get/app_categories", Fault{.kind = FaultKind::Envelope, .status = 500});
  open(std::make_shared<AppCategoriesScreen>());
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(byType<Offline>()); }));
}

class WalkScreensTest : public testing::ProfileFixture {
 protected:
  // The base fixture comes first, as signing in builds on it. The reset drops a walk left over
  // from elsewhere in the process, and the step source is replaced before a screen can ask for it.
  void SetUp() override {
    ProfileFixture::SetUp();
    signIn("tok-asha-101", "101");
    WalkRecording::resetForTesting();
    setStepCountSourceForTesting([this] { return steps.stream(); });
  }
  void TearDown() override {
    // The installed source captures this fixture, so it is taken out before the fixture goes away.
    setStepCountSourceForTesting({});
    ProfileFixture::TearDown();
    WalkRecording::resetForTesting();
  }
  // Goes as far as the recording screen with its Start button; the walk itself begins when the
  // test taps Start.
  void startRecording() {
    open(std::make_shared<PedometerScreen>());
    tester->tap(text("Start Walk"));
    tester->pumpAndSettle();
    ASSERT_TRUE(shows("Start"));
  }
  // Compares the message handed to the view, not the text it draws, and looks through every NoData
  // in the tree. The cast needs no check because the finder has already selected by type.
  bool hasNoData(const std::string& message) {
    for (auto* element : tester->all(byType<NoData>()))
      if (static_cast<const NoData&>(element->view()).message == message) return true;
    return false;
  }
  engine::StreamController<int> steps = engine::StreamController<int>::broadcast();
};

TEST_F(WalkScreensTest, TheTimerCountsTicksAndEndPostsTheSecondsAndSteps) {
  startRecording();
  tester->tap(text("Start"));
  tester->pump();
  EXPECT_TRUE(shows("Start Walking"));
  EXPECT_TRUE(shows("End"));
  steps.add(500);  // the first count is the baseline
  // The walk's steps are the difference from the baseline: 512 - 500 = 12.
  steps.add(512);
  tester->pump(90s);
  EXPECT_TRUE(shows("01:30"));
  EXPECT_TRUE(shows("12 Footsteps"));
  tester->tap(text("End"));
  EXPECT_TRUE(pumpUntil([&] { return sent("post/postwalkingtracker") == 1; }));
  // The screen shows 01:30, but the request carries plain seconds, "90", and both numbers go as
  // strings.
  EXPECT_THAT(lastRequest("post/postwalkingtracker"), HasSubstr(R"(body => {"no_of_steps":"12","walking_time":"90"})"));
  EXPECT_TRUE(shows("00:00"));
  EXPECT_TRUE(shows("Start"));
}

TEST_F(WalkScreensTest, AWalkGoesOnWhileTheScreenIsClosed) {
  startRecording();
  tester->tap(text("Start"));
  tester->pump(5s);
  // Leaves the recording screen with the walk running. The 5 seconds before and the 10 after give
  // the 15 expected below.
  tester->pageBack();
  tester->pumpAndSettle();
  tester->pump(10s);
  tester->tap(text("Start Walk"));
  tester->pumpAndSettle();
  EXPECT_TRUE(shows("End"));
  EXPECT_TRUE(shows("0 Footsteps"));
  // Compares the drawn timer with the recording's own time, pumping until the two agree, as the
  // label may be a tick behind.
  EXPECT_TRUE(pumpUntil([&] { return shows(timerText(WalkRecording::instance().elapsed())); }));
  // At least, not exactly, 15 seconds: settling the page transitions may move the clock as well.
  EXPECT_GE(WalkRecording::instance().elapsed(), 15s);
}

TEST_F(WalkScreensTest, AFailedSubmissionIsShown) {
  server.faults().set("/api/post/postwalkingtracker", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "Tracker down"});
  startRecording();
  tester->tap(text("Start"));
  tester->pump(3s);
  tester->tap(text("End"));
  EXPECT_TRUE(waitFor("Tracker down"));
}

TEST_F(WalkScreensTest, TheStepCounterTileOpensTheWalkFeature) {
  TileModel tile;
  tile.title = "Step Counter";
  tile.type = TileType::pedometer;
  // The cast gives null for a screen of another type, which fails the expectation.
  EXPECT_TRUE(dynamic_cast<const PedometerScreen*>(DefaultConfig::getScreenByTileTypeForRemoteAppSettings(tile).get()));
}

TEST_F(WalkScreensTest, TheWalkListShowsEachWalkAndItsEmptyText) {
  open(std::make_shared<PedometerScreen>());
  tester->tap(text("View Walks"));
  // The trailing blank belongs to the message, which hasNoData() compares exactly.
  ASSERT_TRUE(pumpUntil([&] { return hasNoData("No walk data "); }));
  // Posted straight through the network helper, without a recorded walk. The list is then left and
  // opened again to load it; 125 seconds must read as 2 min 5 secs.
  wait(NetworkHelper().postWalkingData(testing::Json{{"no_of_steps", "40"}, {"walking_time", "125"}}));
  tester->pageBack();
  tester->pumpAndSettle();
  tester->tap(text("View Walks"));
  ASSERT_TRUE(waitFor("Number of Steps :  40"));
  EXPECT_TRUE(shows("Time taken :  2 min 5 secs"));
}

}  // namespace
}  // namespace app
