/*
 * Checks two blocs that lean on data kept on the device. Recently viewed stocks are read from JSON
 * text that the test writes into the store itself. The dashboard is loaded twice: the first load
 * leaves a copy in the store, and the second, with the server failing, must still show that copy
 * before its error. One further test calls the ordering of courses directly, without events.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/blocs/rembrovi_dashboard/rembrovi_dashboard_bloc.h"
#include "app/blocs/stocks/stocks_bloc.h"
#include "tests/app/blocs/authentication/sign_in_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::Json;

class StocksAndRembroviTest : public testing::SignInFixture {
 protected:
  void store(const char* key, const std::string& text) { wait(storage::LocalRepo::sharedPreferences().set(key, text)); }

  // Passing nullopt leaves the key out of the map altogether, so the course reads as one without a
  // name and names() lists it as "(none)".
  static models::AllCourseData named(std::optional<std::string> name) {
    Json map = Json::object();
    if (name) map["course_name"] = *name;
    return models::AllCourseData::fromJson(map);
  }
  static std::vector<std::string> names(const std::vector<models::AllCourseData>& courses) {
    std::vector<std::string> out;
    for (const auto& course : courses) out.push_back(models::asText(course.courseName.json()).value_or("(none)"));
    return out;
  }

  StocksBloc stocks{NetworkHelper()};
  RembroviDashboardBloc dashboard{NetworkHelper()};
};

TEST_F(StocksAndRembroviTest, RecentlyViewedStocksReadFromTheStore) {
  // Nothing has been stored yet, and that counts as no data rather than as an error.
  EXPECT_EQ(statesFor(stocks, LoadRecentlyViewedStocks{}, 2).back(), StocksState{RecentlyViewedStocksNoData{}});
  store(storage::keys::kRecentlyViewedStocks, R"([{"id":"1","title":"Acme"},{"id":"2","link":"l"}])");
  auto states = statesFor(stocks, LoadRecentlyViewedStocks{}, 2);
  const auto* loaded = std::get_if<RecentlyViewedStocksLoaded>(&states.back());
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->stocks.size(), 2u);
  EXPECT_EQ(loaded->stocks[0].title, "Acme");
  // The second entry has no title, which is allowed: the field stays empty and prints as null in
  // the text below.
  EXPECT_EQ(loaded->stocks[1].title, std::nullopt);
  EXPECT_EQ(loaded->stocks[1].toString(),
            "StockCompanyData(id: 2, link: l, title: null, dateTime: null, deleted: null, enable: null)");
  // Valid JSON of the wrong shape, one object where a list is expected, must end in the error
  // state.
  store(storage::keys::kRecentlyViewedStocks, R"({"id":"1"})");
  EXPECT_TRUE(std::holds_alternative<RecentlyViewedStocksError>(statesFor(stocks, LoadRecentlyViewedStocks{}, 2).back()));
  EXPECT_TRUE(std::holds_alternative<StocksSearchError>(statesFor(stocks, SearchStocks{}, 2).back()));
}

TEST_F(StocksAndRembroviTest, SeriesComeInTheOrderOfKinds) {
  // "EXCLUSIVE VLOGS" and "daily vlogs" move ahead of names that were given before them, whatever
  // their letter case. The course without a name ends up last, and names keep their own spelling,
  // trailing blank included.
  auto ordered = RembroviDashboardBloc::_filteredList(
      {named("Popular Vlogs "), named("Other"), named("daily vlogs"), named("EXCLUSIVE VLOGS"), named(std::nullopt)});
  EXPECT_EQ(names(ordered), (std::vector<std::string>{"EXCLUSIVE VLOGS", "daily vlogs", "Popular Vlogs ", "Other", "(none)"}));
}

TEST_F(StocksAndRembroviTest, TheDashboardShowsTheCopyThenTheFreshListAndKeepsTheCopyOnAnEmptyReply) {
  using States = std::vector<RembroviDashboardState>;
  auto first = statesFor(dashboard, GetRembroviDashboardEvent{}, 2);
  ASSERT_EQ(first.size(), 2u);
  const auto* fresh = std::get_if<RembroviDashboardLoadedState>(&first[1]);
  ASSERT_TRUE(fresh);
  // The first load must also have written its list to the store; the failing load below depends on
  // that copy.
  const auto stored = wait(storage::RembroviLocalRepoExt::getRembroviDashboardCourses());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), fresh->courses.size());

  server.faults().set("/api/get/getCourseVideosForDashboard", Fault{.kind = FaultKind::Envelope, .status = 500});
  // One state more than the first load, because there is now a copy to show before the server's
  // answer arrives.
  auto failed = statesFor(dashboard, GetRembroviDashboardEvent{}, 3);
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_EQ(failed[1], first[1]) << "the copy first";
  EXPECT_TRUE(std::holds_alternative<RembroviDashboardErrorState>(failed[2]));
  EXPECT_TRUE(wait(storage::RembroviLocalRepoExt::getRembroviDashboardCourses())) << "the copy is kept";
}

}  // namespace
}  // namespace app
