#include <gtest/gtest.h>

#include "app/screens/search/remembered_test_series.h"
#include "app/screens/search/search.h"
#include "app/screens/search/search_result.h"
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

}  // namespace
}  // namespace app::testing
