/*
 * Exercises the dashboard bloc, where one configuration event sets off a series of further loads
 * and signals. The tests watch three places: the emitted states, the app-wide values and storage
 * that some loads fill without emitting a state, and the log lines left by loads that fail
 * quietly. The configuration comes from storage or from the copy the app holds, so a test prepares
 * these before it adds the event. Since equal states in a row are dropped, a test that repeats a
 * signal may need a new bloc.
 */
#include "app/blocs/dashboard/dashboard_bloc.h"

#include <gmock/gmock.h>

#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "engine/core/future.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/home/app_category_data.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;

class DashboardBlocTest : public testing::DashboardFixture {
 protected:
  void SetUp() override {
    DashboardFixture::SetUp();
    // The sink captures this and writes to logs, so TearDown replaces it before the fixture object
    // is destroyed.
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    setLogSink({});
    DashboardFixture::TearDown();
  }

  // Matches the beginning of a line only: searching backwards from position 0 can succeed nowhere
  // else. The text that follows a prefix such as "LoadConfiguration - " is left open.
  bool logged(const std::string& start) const {
    for (const auto& line : logs)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }

  DashboardBloc bloc{network};
  std::vector<std::string> logs;
};

TEST_F(DashboardBlocTest, WithoutAStoredConfigurationNothingFansOut) {
  std::vector<DashboardState> states;
  auto subscription = bloc.stream().listen([&](const DashboardState& state) { states.push_back(state); });
  bloc.add(LoadConfiguration{});
  // No state is expected here, so the log line is the sign that the event was handled. Running
  // until idle afterwards gives a stray load time to show itself.
  ASSERT_TRUE(loop.runUntil([&] { return logged("LoadConfiguration - "); }));
  loop.runUntilIdle();
  EXPECT_TRUE(states.empty());
  EXPECT_FALSE(bloc.latestOf<UserConfiguration>());
}

TEST_F(DashboardBlocTest, TheConfigurationFansOutToTheHomeLoads) {
  // The settings must be fetched before the configuration event, because the social links are
  // loaded from the address stored here.
  ASSERT_TRUE(wait(network.getAppSettings()));  // stores the social links' address
  storeConfiguration();
  // The loads finish independently of each other, so the wait asks for all four kinds instead of
  // stopping at a particular last state.
  auto states = statesUntil(bloc, [](const auto& s) {
    return !ofKind<UserConfiguration>(s).empty() && !ofKind<TestimonialsLoaded>(s).empty() &&
           !ofKind<SocialMediaDataUpdated>(s).empty() && !ofKind<RecentCoursesLoaded>(s).empty();
  }, LoadConfiguration{});
  EXPECT_EQ(ofKind<PrimaryTileDataUpdated>(states).size(), 1u);
  EXPECT_EQ(ofKind<SocialMediaDataUpdated>(states).at(0), SocialMediaDataUpdated{true});
  EXPECT_EQ(ofKind<TestimonialsLoaded>(states).at(0).testimonials.size(), 2u);
  EXPECT_EQ(ofKind<RecentCoursesLoaded>(states).at(0).courses.size(), 2u) << "featured courses are on in the sample";
  ASSERT_TRUE(bloc.latestOf<UserConfiguration>());
  EXPECT_EQ(bloc.latestOf<UserConfiguration>()->configuration, ofKind<UserConfiguration>(states).at(0).configuration);
  EXPECT_FALSE(config().whatsappInHelp.empty()) << "the help entry comes from the social links";
}

TEST_F(DashboardBlocTest, ReviewModeSignalsNeitherMainTilesNorTheShareView) {
  // Both signals would come at once, before the configuration's own (no request is made).
  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.TESTIMONIAL_DISPLAY = "1"; });
  config().testMode = true;
  auto states = statesUntil(bloc, seen<UserConfiguration>(), LoadConfiguration{});
  EXPECT_TRUE(ofKind<PrimaryTileDataUpdated>(states).empty());
  EXPECT_TRUE(ofKind<ShowShareTestimonialsWidget>(states).empty());

  config().testMode = false;
  // The configuration is equal to the one before, but the tile and share signals now come in
  // between, so it is not dropped as a repeat.
  states = statesUntil(bloc, seen<UserConfiguration>(), LoadConfiguration{});
  EXPECT_EQ(ofKind<PrimaryTileDataUpdated>(states).size(), 1u);
  EXPECT_EQ(ofKind<ShowShareTestimonialsWidget>(states).size(), 1u);
}

TEST_F(DashboardBlocTest, SavedQuestionsAreRefreshedOnlyWithBookmarksOn) {
  storeConfiguration([](ConfigurationModel& c) { c.testRemoteConfig.ENABLE_TEST_BOOKMARK = "0"; });
  // Waiting for the configuration state makes the empty request list below meaningful, as the
  // event has been handled by then.
  statesUntil(bloc, seen<UserConfiguration>(), LoadConfiguration{});
  EXPECT_TRUE(server.requestsTo("/api/Test_Series/getSavedQuestions").empty());

  storeConfiguration([](ConfigurationModel& c) { c.testRemoteConfig.ENABLE_TEST_BOOKMARK = "1"; });
  // The configuration held for the run is the one read first.
  auto held = std::make_shared<ConfigurationModel>(*config().remoteAppConfig);
  held->testRemoteConfig.ENABLE_TEST_BOOKMARK = "1";
  config().remoteAppConfig = held;
  DashboardBloc fresh{network};  // an equal configuration in a row would be dropped
  fresh.add(LoadConfiguration{});
  // The wait looks at the list the app holds, not at a state of the bloc, because that list is
  // where the refreshed questions end up.
  ASSERT_TRUE(loop.runUntil([&] { return !config().savedQuestionsList.empty(); })) << ::testing::PrintToString(logs);
  loop.runUntilIdle();
  // Pending storage writes are finished before the preferences are read, so the check does not
  // depend on how far a write has come.
  wait(storage::LocalRepo::settle());
  EXPECT_TRUE(wait(storage::LocalRepo::sharedPreferences().getText(storage::keys::kSavedQuestions)));
  const auto& saved = config().savedQuestionsList;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].questionNumber, 1);
  EXPECT_EQ(saved[0].questionId, "501");
  EXPECT_EQ(saved[0].options.size(), 4u);
}

// A refresh that fails is not the dashboard's to show: it reaches the app's uncaught-error
// reporting, and the saved questions the app holds stay.
TEST_F(DashboardBlocTest, AFailedSavedQuestionsRefreshIsReportedAndKeepsTheHeldOnes) {
  std::vector<std::string> uncaught;
  // The handler refers to a local vector, so it has to be taken out again before this test
  // returns.
  engine::setUncaughtErrorHandler([&](std::exception_ptr e) { uncaught.push_back(errorText(e)); });
  storeConfiguration([](ConfigurationModel& c) { c.testRemoteConfig.ENABLE_TEST_BOOKMARK = "1"; });
  // Starts from the stored configuration, or from a default one if none can be read, and then
  // turns bookmarks on in the copy held for the run.
  auto held = std::make_shared<ConfigurationModel>(wait(storage::LocalRepo().getConfiguration()) ? *wait(storage::LocalRepo().getConfiguration()) : ConfigurationModel{});
  held->testRemoteConfig.ENABLE_TEST_BOOKMARK = "1";
  config().remoteAppConfig = held;
  server.faults().set("/api/Test_Series/getSavedQuestions", {FaultKind::Envelope, 500, "Saved questions are down"});

  bloc.add(LoadConfiguration{});
  // The network helper reports the failed envelope in its own words; the fault above is the only failing request.
  auto reported = [&] { return !uncaught.empty(); };
  // EXPECT is used instead of ASSERT so that the test goes on after a failure and still reaches
  // the line that removes the handler.
  EXPECT_TRUE(loop.runUntil(reported)) << ::testing::PrintToString(uncaught);
  engine::setUncaughtErrorHandler({});
  // The list was empty before the failed refresh and must still be empty, and nothing may have
  // been written to storage.
  EXPECT_TRUE(config().savedQuestionsList.empty());
  wait(storage::LocalRepo::settle());
  EXPECT_FALSE(wait(storage::LocalRepo::sharedPreferences().getText(storage::keys::kSavedQuestions)));
}

TEST_F(DashboardBlocTest, BannersCategoriesAndQuizExamsAreLoaded) {
  // Three events give one state each, so the wait ends at three. The states are then picked by
  // kind, which makes their order irrelevant.
  auto states = statesUntil(bloc, [](const auto& s) { return s.size() >= 3; }, LoadSliderData{"0"}, LoadCourseCategories{},
                            LoadQuizUniqueExamNames{});
  EXPECT_FALSE(ofKind<SliderLoaded>(states).at(0).sliders.empty());
  EXPECT_EQ(ofKind<CourseCategoriesLoaded>(states).at(0).categories.size(), 3u);
  EXPECT_EQ(ofKind<QuizUnqiueNamesLoaded>(states).at(0).exams.size(), 3u);

  server.faults().set("/api/get/slider", {FaultKind::Envelope, 500, "Banners are down"});
  states = statesUntil(bloc, seen<SliderError>(), LoadSliderData{"0"});
  // The message of the failed envelope reaches the state unchanged.
  EXPECT_EQ(ofKind<SliderError>(states).at(0).message, "Banners are down");

  server.faults().set("/api/get/quizuniqueexams", {FaultKind::Envelope, 500, "down"});
  bloc.add(LoadQuizUniqueExamNames{});
  EXPECT_TRUE(loop.runUntil([&] { return logged("LoadQuizUniqueExamNames - "); })) << "a failed load is only logged";
}

TEST_F(DashboardBlocTest, FolderCategoriesAreRefreshedOnceStored) {
  // The stored entry has id "9" and the server's list begins with "7". As the first loaded state
  // already has "7", the old entry is not shown before the refresh.
  wait(storage::LocalRepo().setFolderCourseCategories(
      {models::CourseCategoryData{"9", "Old", "Old", "", "1", "1", "1", "0", "old"}}));
  auto states = statesUntil(bloc, seen<FolderCourseCategoriesLoaded>(), LoadFolderCourseCategories{});
  EXPECT_EQ(ofKind<FolderCourseCategoriesLoaded>(states).at(0).categories.at(0).id, "7") << "the folder catalogue's list";
}

TEST_F(DashboardBlocTest, BoughtCoursesGiveOneTopicEach) {
  // A null paid value leaves the key out of the record altogether, which is how the course without
  // is_paid is made.
  auto course = [](const char* slug, Json paid) {
    Json map{{"course_slug", slug}};
    if (!paid.is_null()) map["is_paid"] = paid;
    return models::MyCourseData::fromJson(map);
  };
  // The two maths entries hold "1" as text and 1 as a number. Both count as paid and give a single
  // topic, while "0" and a missing value both lead to the -np- form.
  wait(storage::LocalRepo().setMyCourses({course("maths", "1"), course("maths", 1), course("physics", "0"),
                                          course("chemistry", nullptr)}));
  const std::string package = config().packageName;
  bloc.add(SubscribeMyCoursesNotifications{});
  std::optional<std::vector<std::string>> topics;
  // The event emits no state to wait for, so storage is read again on each pass until the list of
  // topics appears.
  ASSERT_TRUE(loop.runUntil([&] {
    topics = wait(storage::LocalRepo().getSlugs(storage::keys::kMyCoursesSlugsList));
    return topics.has_value();
  }));
  EXPECT_EQ(*topics, (std::vector<std::string>{package + "-maths", package + "-np-physics", package + "-np-chemistry"}));
  EXPECT_TRUE(logged("Subscribed to " + package + "-maths"));
}

TEST_F(DashboardBlocTest, AppCategoryCheckFetchesOnlyForASingleId) {
  struct Case {
    const char* appCategory;
    bool stored;
    bool needsSetup;
    std::vector<std::string> storedIds;
  };
  // A single id is fetched and stored without set-up. Several ids, or none, ask for set-up, unless
  // a category is already stored, as in the last row. The value "none" completes without storing
  // one.
  const std::vector<Case> cases = {
      {"2", false, false, {"2"}},
      {"1,2", false, true, {}},
      {"", false, true, {}},
      {"none", false, false, {}},
      {"", true, false, {"1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("app_category \"") + c.appCategory + "\"");
    // Storage outlives a row of the table, so the category stored by the row before is removed
    // first.
    storage::LocalRepo().remove(storage::keys::kAppCategoryData);
    if (c.stored) wait(storage::LocalRepo::setAppCategories({AppCategoryData{"1", "Class 11", "", "", "", "", "1", "1", "0"}}));
    models::SignInData user;
    user.userid = "101";
    user.appCategory = c.appCategory;
    wait(storage::LocalRepo().setUserData(user));
    DashboardBloc fresh{network};  // equal signals in a row would be dropped
    // Either signal ends the wait, so a wrong answer shows up in the count below and not as a
    // timeout.
    auto states = statesUntil(fresh, [](const auto& s) {
      return !ofKind<NeedAppCategorySetup>(s).empty() || !ofKind<AppCategorySetupComplete>(s).empty();
    }, CheckAppCategory{});
    EXPECT_EQ(ofKind<NeedAppCategorySetup>(states).size(), c.needsSetup ? 1u : 0u);
    std::vector<std::string> ids;
    for (const auto& category : wait(storage::LocalRepo::getAppCategories())) ids.push_back(category.id);
    EXPECT_EQ(ids, c.storedIds);
  }
}

}  // namespace
}  // namespace app
