/*
 * Runs the search screen in a ViewTester against the devserver, from the typed term to the tabs,
 * messages and pages that follow. One fixture shows the search without a TestSeriesBloc; the other
 * puts that bloc above it, so that a tapped series has its subjects fetched first. Results are
 * read back from the element tree, and routeCount() tells an opened page or loader from the bare
 * search. Answers come over a real connection, so a wait has to stand between a submission or tap
 * and the checks on its outcome.
 */
#include <gtest/gtest.h>

#include "app/screens/catalogue/my_course_card.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/search/remembered_test_series.h"
#include "app/screens/search/search.h"
#include "app/helpers/page_route.h"
#include "app/screens/search/search_result.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/nav/key_actions.h"
#include "tests/app/marked_screen.h"
#include "tests/app/screens/search/screens_fixture.h"

namespace app::testing {
namespace {

using engine::find::byType;
using engine::find::text;

// The search with only the fixture's own blocs above it. No TestSeriesBloc is among them, so a
// series tap here takes the path that opens the tests directly.
class SearchScreenTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    show(std::make_shared<Search>());
  }
  // Draws one frame after the typing and one after the key, and returns before the answer is in;
  // callers go on with waitFor().
  void submit(const std::string& term) {
    tester->enterText(byKey("search-field"), term);
    tester->pump();
    tester->pressKey(engine::KeyAction::submit);
    tester->pump();
  }
  // The labels of the tab strip, in order.
  std::vector<std::string> tabLabels() const {
    // Taken from the TabLayout's own data, not from the drawn labels, so the layout must already
    // be on screen when this is called.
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
  // An empty term is a search too: it is sent as it stands and brings back all five sample groups.
  submit("");
  ASSERT_TRUE(waitFor(byType<TabLayout>())) << tester->dumpTree();
  EXPECT_EQ(tabLabels(), (std::vector<std::string>{"Tests (2)", "Courses (1)", "Batches (1)", "Products (1)", "Docs (1)"}));
  const auto& layout = dynamic_cast<const TabLayout&>(tester->element(byType<TabLayout>()).view());
  // Tests has two hits and the other groups one each, so the largest group is also the first tab,
  // index 0.
  EXPECT_EQ(layout.initialIndex, 0);
  EXPECT_TRUE(layout.useButtonsTabBar);
  EXPECT_FALSE(layout.useNestedScroll);
  EXPECT_EQ(tester->count(byType<TestSeriesCard>()), 2u) << "the largest group's page is shown";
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
  // Sent from the same screen, so this also shows the offline view taking over from the "No
  // Results" left by the term before.
  submit("broken product");
  ASSERT_TRUE(waitFor(byType<Offline>()));
  EXPECT_FALSE(tester->exists(byType<TabLayout>()));
}

TEST_F(SearchScreenTest, ATestSeriesTapWithoutTheSeriesBlocRemembersItAndOpensAllItsTests) {
  // The remembered series lives outside the view tree and can survive from an earlier test.
  // Emptying it first means the later check passes only if this tap filled it.
  rememberedTestSeries().reset();
  submit("");
  ASSERT_TRUE(waitFor(byType<TestSeriesCard>()));
  tester->tap(byType<TestSeriesCard>().first());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(seriesPage()));
  ASSERT_TRUE(rememberedTestSeries());
  EXPECT_EQ(seriesPageValue("testSeriesId"), models::asText(rememberedTestSeries()->id.json()));
  // No subject was picked, so the page gets "-1" in place of a subject's id and shows the tests of
  // the whole series.
  EXPECT_EQ(seriesPageValue("subjectId"), "-1");
  tester->pageBack();
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<Search>())) << "back returns to the results";
  EXPECT_TRUE(rememberedTestSeries()) << "the series outlives the tests screen";
}

// The search under the app-wide series bloc, whose subjects come from the devserver: the first
// sample series has two subjects, the second one.
class SearchTestSeriesTapTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    show(engine::BlocProvider<TestSeriesBloc>({.create = [this](engine::BuildContext&) {
                                                  auto bloc = std::make_shared<TestSeriesBloc>(NetworkHelper());
                                                  // A plain pointer for tests that drive the bloc
                                                  // themselves. It is null until the provider calls
                                                  // create, and must not be used once the tester's
                                                  // tree is gone.
                                                  seriesBloc = bloc.get();
                                                  return bloc;
                                                },
                                                .child = std::make_shared<Search>()}));
    tester->enterText(byKey("search-field"), "");
    tester->pressKey(engine::KeyAction::submit);
    // A fatal failure in SetUp keeps the test body from running, so the tests can count on the
    // series cards being there.
    ASSERT_TRUE(waitFor(byType<TestSeriesCard>()));
  }
  // Draws a single frame and does not settle, so a test can still catch the loader before the
  // answer arrives.
  void tapSeries(std::size_t index) {
    tester->tap(byType<TestSeriesCard>().at(index));
    tester->pump();
  }
  // The series ids in the order their requests reached the server; a repeated or missing request
  // shows up as a different list.
  std::vector<std::string> asked() const {
    std::vector<std::string> ids;
    for (const auto& query : server.requestsTo("/api/get/testseries_subjects")) ids.push_back(query.at("testseries_id"));
    return ids;
  }
  bool loaderShown() const { return tester->exists(text("Please wait...")); }

  TestSeriesBloc* seriesBloc = nullptr;
};

TEST_F(SearchTestSeriesTapTest, OneSubjectOpensItsTestsAndSeveralOpenTheSubjectList) {
  tapSeries(1);
  ASSERT_TRUE(waitFor(seriesPage()));
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(rememberedTestSeries());
  EXPECT_EQ(seriesPageValue("subjectId"), "521");
  EXPECT_EQ(seriesPageValue("testSeriesId"), "52");
  // The search and the tests page. A loader left underneath would make it three.
  EXPECT_EQ(routeCount(), 2u);

  tester->pageBack();
  tester->pumpAndSettle();
  tapSeries(0);
  ASSERT_TRUE(waitFor(byType<TestSeriesSubjects>()));
  EXPECT_EQ(dynamic_cast<const TestSeriesSubjects&>(tester->element(byType<TestSeriesSubjects>()).view()).subjects.size(), 2u);
  EXPECT_EQ(routeCount(), 2u);
  // One request for each tap, in tap order: the card at index 1 is series 52, the card at index 0
  // is series 51.
  EXPECT_EQ(asked(), (std::vector<std::string>{"52", "51"}));
}

TEST_F(SearchTestSeriesTapTest, NoSubjectsOrAFailureCloseTheLoaderAndSaySo) {
  struct Case {
    devserver::Fault fault;
    std::string message;
  };
  // The first answer succeeds but holds no subjects, so the app's own message is shown; the second
  // fails with status 500, and the text from the server is shown as it came.
  for (const Case& c : {Case{{.kind = devserver::FaultKind::EmptyList, .status = 200}, "No subjects found in this test series"},
                        Case{{devserver::FaultKind::Envelope, 500, "Server is down"}, "Server is down"}}) {
    SCOPED_TRACE(c.message);
    server.faults().set("/api/get/testseries_subjects", c.fault);
    tapSeries(0);
    ASSERT_TRUE(waitFor(text(c.message)));
    EXPECT_FALSE(loaderShown());
    // Back to the search alone: the loader is closed and no page was opened in its place.
    EXPECT_EQ(routeCount(), 1u);
    tester->pump(std::chrono::seconds(3));  // the message goes before the next one
    tester->pumpAndSettle();
  }
}

TEST_F(SearchTestSeriesTapTest, OnlyTheLoaderThisScreenOpenedIsClosedAndOnlyForItsOwnRequest) {
  // Goes to the bloc directly, with no tap, so the screen sees a loaded state while it has no
  // loader open and no request of its own.
  seriesBloc->add(LoadTestSeriesSubjects{"52"});
  ASSERT_TRUE(tester->pumpUntil([&] { return std::holds_alternative<TestSeriesSubjectLoaded>(seriesBloc->state()); }));
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u) << "an answer nobody here asked for opens nothing";

  server.faults().set("/api/get/testseries_subjects", {.kind = devserver::FaultKind::Slow});
  tapSeries(0);
  EXPECT_TRUE(loaderShown());
  // Pushed while the loader is up, which makes three routes: search, loader, Elsewhere. Closing
  // whatever is on top would now remove the wrong one.
  moveTo(navigatorKey.currentState()->context(), std::make_shared<MarkedScreen>("Elsewhere"));
  tester->pumpAndSettle();
  // Two in all: the request added to the bloc at the start and the one from the tap.
  ASSERT_TRUE(tester->pumpUntil([&] { return asked().size() == 2; })) << "the request is held at the server";
  server.faults().clear("/api/get/testseries_subjects");  // the late answer, without subjects, comes now
  ASSERT_TRUE(tester->pumpUntil([&] { return !std::holds_alternative<TestSeriesSubjectsLoading>(seriesBloc->state()); }));
  tester->pumpAndSettle();
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(tester->exists(markedScreen("Elsewhere"))) << "the page pushed above the loader stays";
  // Three routes less the loader, taken out from between the other two.
  EXPECT_EQ(routeCount(), 2u);
}

}  // namespace
}  // namespace app::testing
