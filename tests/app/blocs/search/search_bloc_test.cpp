/*
 * Covers search from the submitted term to the groups shown. A search emits Searching, then
 * SearchLoaded or SearchError; the loaded state holds both the whole response and the groups made
 * from it. The bloc tests use server replies, while the last test calls searchGroups() and
 * shownSearchGroups() directly on hand-built responses to pin the ordering. A newer search takes
 * the place of one still running.
 */
#include "app/blocs/search/search_bloc.h"

#include <gtest/gtest.h>

#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

GetSearch searchFor(std::string term) {
  return GetSearch{.searchTerm = std::move(term), .screenName = "Dashboard", .examId = "", .courseId = "", .start = "0"};
}

class SearchBlocTest : public testing::DashboardFixture {
 protected:
  std::vector<SearchState> search(std::string term) {
    // Stops at either end state, so a failing search returns its error instead of waiting for a
    // loaded state.
    return statesUntil(bloc, [](const auto& s) { return !ofKind<SearchLoaded>(s).empty() || !ofKind<SearchError>(s).empty(); },
                       searchFor(std::move(term)));
  }
  SearchBloc bloc{network};
};

std::vector<std::string> titles(const std::vector<SearchExpansionTileData>& groups) {
  std::vector<std::string> out;
  for (const auto& group : groups) out.push_back(group.title + " (" + std::to_string(group.resultCount) + ")");
  return out;
}

TEST_F(SearchBlocTest, AnEmptyTermIsSentAsItIsAndGivesEveryGroupInTheFixedOrder) {
  auto states = search("");
  ASSERT_TRUE(std::holds_alternative<Searching>(states.front()));
  const auto loaded = ofKind<SearchLoaded>(states);
  ASSERT_EQ(loaded.size(), 1u) << "the back-end refuses a body without search_term";
  // The count sorts first, so the two tests lead; the four groups with one result each keep the
  // table's order.
  EXPECT_EQ(titles(loaded[0].groups),
            (std::vector<std::string>{"Tests (2)", "Courses (1)", "Batches (1)", "Products (1)", "Docs (1)"}));
  std::vector<SearchType> kinds;
  for (const auto& group : loaded[0].groups) kinds.push_back(group.body.type());
  // Order follows the titles above: the Courses group holds folder courses, and Batches holds the
  // classic ones.
  EXPECT_EQ(kinds, (std::vector<SearchType>{SearchType::testSeries, SearchType::folderCourse, SearchType::course,
                                            SearchType::product, SearchType::docs}));
  EXPECT_TRUE(loaded[0].response.notes && !loaded[0].response.notes->empty()) << "notes are read but shown in no group";
}

TEST_F(SearchBlocTest, OnlyTheClassicCoursesCarryTheConfiguredExpiryFlag) {
  // Index 2 is the Batches group in the order checked by the previous test.
  EXPECT_EQ(ofKind<SearchLoaded>(search("")).at(0).groups[2].body.expiryFlag, "0") << "no configuration stored";
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.EXPIRY_DATE_ENABLED = "1"; });
  const auto groups = ofKind<SearchLoaded>(search("")).at(0).groups;
  for (const auto& group : groups) EXPECT_EQ(group.body.expiryFlag, group.title == "Batches" ? "1" : "0") << group.title;
}

TEST_F(SearchBlocTest, AnUnreadableReplyOrAFailedTransferEndsInSearchError) {
  const auto broken = ofKind<SearchError>(search("broken product"));
  ASSERT_EQ(broken.size(), 1u) << "one product without its description fails the whole search";
  EXPECT_FALSE(broken[0].message.empty());
  server.faults().set("/api/get/search", {.kind = FaultKind::Dropped});
  EXPECT_EQ(ofKind<SearchError>(search("maths")).size(), 1u);
  server.faults().set("/api/get/search", {.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":"200"})"});
  EXPECT_EQ(ofKind<SearchError>(search("maths")).size(), 1u) << "a status that is not a whole number";
}

TEST_F(SearchBlocTest, ANewerSubmissionReplacesASearchStillUnderWay) {
  server.faults().set("/api/get/search", {.kind = FaultKind::Slow});
  std::vector<SearchState> states;
  auto subscription = bloc.stream().listen([&](const SearchState& state) { states.push_back(state); });
  // Both searches are added before the loop is run, so the first is still pending when the second
  // arrives.
  bloc.add(searchFor("maths"));
  bloc.add(searchFor(""));
  server.faults().clear("/api/get/search");
  ASSERT_TRUE(loop.runUntil([&] { return !ofKind<SearchLoaded>(states).empty(); }));
  // Without draining the loop, a late reply to the older search would go unseen and the count
  // below would prove nothing.
  loop.runUntilIdle();
  EXPECT_EQ(ofKind<SearchLoaded>(states).size(), 1u) << "the older search's reply is not shown";
}

TEST(SearchGroups, NonEmptyGroupsLargestFirstWithTiesInTableOrder) {
  models::SearchResponseModel response;
  response.testSeries = std::vector<models::TestSeriesData>(2);
  response.courses = std::vector<models::AllCourseData>(5);
  response.products = std::vector<models::SearchProductModel>(2);
  // An empty list and a list never set are treated alike: neither gives a group. Five courses
  // lead, then tests and products tie at two and keep table order.
  response.notes2 = std::vector<models::Notes2Pdfdata>{};
  EXPECT_EQ(titles(shownSearchGroups(searchGroups(response, "0"))),
            (std::vector<std::string>{"Batches (5)", "Tests (2)", "Products (2)"}));

  models::SearchResponseModel docsOnly;
  docsOnly.notes2 = std::vector<models::Notes2Pdfdata>(3);
  EXPECT_EQ(titles(shownSearchGroups(searchGroups(docsOnly, "0"))), (std::vector<std::string>{"Docs (3)"}));
  EXPECT_TRUE(shownSearchGroups(searchGroups(models::SearchResponseModel{}, "0")).empty());
}

}  // namespace
}  // namespace app
