#include <gtest/gtest.h>

#include "app/screens/catalogue/my_course_card.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/search/remembered_test_series.h"
#include "app/screens/search/search.h"
#include "app/helpers/page_route.h"
#include "app/screens/search/search_result.h"
#include "app/screens/search/test_series_subjects_source.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/nav/key_actions.h"
#include "tests/app/screens/search/screens_fixture.h"

namespace app::testing {
namespace {

using engine::find::byType;
using engine::find::text;

class SearchScreenTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    show(std::make_shared<Search>());
  }
  void submit(const std::string& term) {
    tester->enterText(byKey("search-field"), term);
    tester->pump();
    tester->pressKey(engine::KeyAction::submit);
    tester->pump();
  }
  // The labels of the tab strip, in order.
  std::vector<std::string> tabLabels() const {
    std::vector<std::string> labels;
    for (const auto& [label, page] : dynamic_cast<const TabLayout&>(tester->element(byType<TabLayout>()).view()).tabs)
      labels.push_back(label);
    return labels;
  }
};

TEST_F(SearchScreenTest, TypingSendsNothingAndEnterSearchesTheFieldAsTyped) {
  tester->enterText(byKey("search-field"), "");
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<TabLayout>())) << "nothing below the bar before a submission";
  submit("");
  ASSERT_TRUE(waitFor(byType<TabLayout>())) << tester->dumpTree();
  EXPECT_EQ(tabLabels(), (std::vector<std::string>{"Tests (2)", "Courses (1)", "Batches (1)", "Products (1)", "Docs (1)"}));
  const auto& layout = dynamic_cast<const TabLayout&>(tester->element(byType<TabLayout>()).view());
  EXPECT_EQ(layout.initialIndex, 0);
  EXPECT_TRUE(layout.useButtonsTabBar);
  EXPECT_FALSE(layout.useNestedScroll);
  EXPECT_EQ(tester->count(byKey("search-card-testSeries")), 2u) << "the largest group's page is shown";
}

TEST_F(SearchScreenTest, CoursesAndBatchesShowTheCardsTheAppUsesForThem) {
  submit("");
  ASSERT_TRUE(waitFor(byType<TabLayout>()));
  // "Courses" holds the folder-shaped courses, "Batches" the classic ones.
  tester->tap(text("Courses (1)"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<FolderLevelCourseTile>())) << tester->dumpTree();
  EXPECT_EQ(dynamic_cast<const FolderLevelCourseTile&>(tester->element(byType<FolderLevelCourseTile>()).view()).maxLines, 3);
  tester->tap(text("Batches (1)"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<MyCourseCard>())) << tester->dumpTree();
}

TEST_F(SearchScreenTest, NoMatchesSayNoResultsAndABadReplyShowsOffline) {
  submit("nothing like this");
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No Results");
  submit("broken product");
  ASSERT_TRUE(waitFor(byType<Offline>()));
  EXPECT_FALSE(tester->exists(byType<TabLayout>()));
}

TEST_F(SearchScreenTest, ATestSeriesTapRemembersTheSeriesAndOpensItsSubjects) {
  rememberedTestSeries().reset();
  submit("");
  ASSERT_TRUE(waitFor(byKey("search-card-testSeries")));
  tester->tap(byKey("search-card-testSeries").first());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(pending("TestSeriesSubjects")));
  ASSERT_TRUE(rememberedTestSeries());
  EXPECT_EQ(pendingScreen("TestSeriesSubjects").value("testSeriesId"), models::asText(rememberedTestSeries()->id.json()));
  tester->pageBack();
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<Search>())) << "back returns to the results";
  EXPECT_TRUE(rememberedTestSeries()) << "the series outlives the subjects screen";
}

// The app-wide test-series logic as far as the search screen uses it: the requests it got, and
// answers given when the test says.
class StandInSubjects final : public TestSeriesSubjectsSource {
 public:
  void loadTestSeriesSubjects(std::string testSeriesId) override { requested.push_back(std::move(testSeriesId)); }
  engine::Stream<TestSeriesSubjectsOutcome> outcomes() override { return answers.stream(); }
  void answer(TestSeriesSubjectsOutcome outcome) { answers.add(std::move(outcome)); }

  std::vector<std::string> requested;
  engine::StreamController<TestSeriesSubjectsOutcome> answers = engine::StreamController<TestSeriesSubjectsOutcome>::broadcast();
};

TestSeriesSubjectLoaded subjects(int count) {
  TestSeriesSubjectLoaded loaded;
  for (int i = 1; i <= count; ++i) loaded.subjects.emplace_back(Json{{"subjectid", std::to_string(40 + i)}, {"subject_name", "S"}});
  return loaded;
}

class SearchTestSeriesTapTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    show(engine::RepositoryProvider<TestSeriesSubjectsSource>::value(source, std::make_shared<Search>()));
    tester->enterText(byKey("search-field"), "");
    tester->pressKey(engine::KeyAction::submit);
    ASSERT_TRUE(waitFor(byKey("search-card-testSeries")));
  }
  void tapFirstSeries() {
    tester->tap(byKey("search-card-testSeries").first());
    tester->pump();
  }
  bool loaderShown() const { return tester->exists(text("Please wait...")); }

  StandInSubjects source;
};

TEST_F(SearchTestSeriesTapTest, OneSubjectOpensItsTestsAndSeveralOpenTheSubjectList) {
  tapFirstSeries();
  ASSERT_EQ(source.requested.size(), 1u);
  EXPECT_TRUE(loaderShown());
  ASSERT_TRUE(rememberedTestSeries());
  EXPECT_EQ(source.requested[0], models::asText(rememberedTestSeries()->id.json()));
  source.answer(subjects(1));
  tester->pumpAndSettle();
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(tester->exists(pending("MainTestTitle")));
  EXPECT_EQ(pendingScreen("MainTestTitle").value("subjectId"), "41");
  EXPECT_EQ(pendingScreen("MainTestTitle").value("testSeriesId"), source.requested[0]);
  EXPECT_EQ(routeCount(), 2u);

  tester->pageBack();
  tester->pumpAndSettle();
  tapFirstSeries();
  source.answer(subjects(3));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(pending("TestSeriesSubjects")));
  EXPECT_EQ(pendingScreen("TestSeriesSubjects").value("subjects"), "3");
  EXPECT_EQ(routeCount(), 2u);
}

TEST_F(SearchTestSeriesTapTest, NoSubjectsOrAFailureCloseTheLoaderAndSaySo) {
  struct Case {
    TestSeriesSubjectsOutcome outcome;
    std::string message;
  };
  for (const Case& c : {Case{TestSeriesSubjectNoData{}, "No subjects found in this test series"},
                        Case{TestSeriesSubjectError{"Server is down"}, "Server is down"}, Case{subjects(0), "No subjects found in this test series"}}) {
    SCOPED_TRACE(c.message);
    tapFirstSeries();
    source.answer(c.outcome);
    tester->pump(std::chrono::milliseconds(300));  // the message slides in
    EXPECT_FALSE(loaderShown());
    EXPECT_TRUE(tester->exists(text(c.message)));
    EXPECT_EQ(routeCount(), 1u);
    tester->pump(std::chrono::seconds(3));  // the message goes before the next one
    tester->pumpAndSettle();
  }
}

TEST_F(SearchTestSeriesTapTest, OnlyTheLoaderThisScreenOpenedIsClosedAndOnlyForItsOwnRequest) {
  source.answer(subjects(1));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u) << "an answer nobody here asked for opens nothing";

  tapFirstSeries();
  moveTo(navigatorKey.currentState()->context(), std::make_shared<PendingScreen>("Elsewhere"));
  tester->pumpAndSettle();
  source.answer(TestSeriesSubjectNoData{});
  tester->pumpAndSettle();
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(tester->exists(pending("Elsewhere"))) << "the page pushed above the loader stays";
  EXPECT_EQ(routeCount(), 2u);
}

}  // namespace
}  // namespace app::testing
