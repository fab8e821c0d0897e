/*
 * Exercises the bloc that loads the test-pass categories and holds a search back until typing
 * rests. The listener gathers the emitted states in `states`, and the tests move the loop's clock
 * by hand, so the 700 ms wait is checked to the millisecond without real delay. Counts taken from
 * `states` cover everything since the test began or the vector was last cleared.
 */
#include "app/blocs/testpass/testpass_bloc.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using namespace std::chrono_literals;

class TestpassBlocTest : public testing::DashboardFixture {
 protected:
  // `states` is declared first because the listener writes into it. Members are destroyed in
  // reverse order, so the subscription and the bloc go before the vector does.
  std::vector<TestpassState> states;
  TestpassBloc bloc{network};
  engine::StreamSubscription subscription = bloc.stream().listen([this](const TestpassState& s) { states.push_back(s); });

  // Running the loop until idle lets the bloc handle the new text, and so start or cancel its
  // wait, before a test moves the clock.
  void type(const std::string& text) {
    bloc.add(SearchTestpass{text});
    loop.runUntilIdle();
  }
};

TEST_F(TestpassBlocTest, CategoriesComeFromTheServiceWithTheEditionsBase) {
  bloc.add(LoadTestpassCategories{});
  ASSERT_TRUE(loop.runUntil([&] { return !ofKind<TestpassCategoriesLoaded>(states).empty(); }));
  EXPECT_TRUE(std::holds_alternative<TestpassCategoriesLoading>(states.at(0)));
  const auto& categories = ofKind<TestpassCategoriesLoaded>(states).at(0).response.data;
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(models::textForm(categories[0].examName), "Banking");
  EXPECT_EQ(server.requestsTo("/testpass/get/get_testseries_exams").back().at("client_api_url"), config().baseUrl);

  server.faults().set("/testpass/get/get_testseries_exams", {.kind = FaultKind::EmptyList, .status = 200});
  bloc.add(LoadTestpassCategories{});
  EXPECT_TRUE(loop.runUntil([&] { return !ofKind<TestpassCategoriesNoData>(states).empty(); }));
  server.faults().set("/testpass/get/get_testseries_exams", {FaultKind::Envelope, 201, "Exams are resting"});
  bloc.add(LoadTestpassCategories{});
  ASSERT_TRUE(loop.runUntil([&] { return !ofKind<TestpassCategoriesError>(states).empty(); }));
  EXPECT_NE(ofKind<TestpassCategoriesError>(states).at(0).message.find("Exams are resting"), std::string::npos)
      << "the whole reply is the failure's text";
}

TEST_F(TestpassBlocTest, ReviewModeNeedsABoughtPass) {
  config().testMode = true;
  struct Case {
    std::string student;
    bool opens;
  } cases[] = {{"101", true}, {"104", false}, {"999", false}};
  for (const auto& c : cases) {
    // A reviewer's requests carry the review account.
    config().reviewAuthToken = "tok-" + c.student;
    config().reviewAuthId = c.student;
    // Cleared for each student, so the count below holds only that student's outcome.
    states.clear();
    bloc.add(LoadTestpassCategories{});
    // Either outcome ends the wait, so a wrong one shows up in the count below and not as a wait
    // that runs out.
    ASSERT_TRUE(loop.runUntil([&] {
      return !ofKind<TestpassCategoriesLoaded>(states).empty() || !ofKind<TestpassCategoriesError>(states).empty();
    })) << c.student;
    EXPECT_EQ(ofKind<TestpassCategoriesLoaded>(states).size(), c.opens ? 1u : 0u) << c.student;
  }
  // What is left in `states` belongs to the last student, 999, so this checks the text of that
  // refusal.
  EXPECT_EQ(ofKind<TestpassCategoriesError>(states).at(0).message.empty(), false);
}

TEST_F(TestpassBlocTest, ASearchIsAnnouncedAfterTypingRestsAndShortTextCancelsIt) {
  type("ban");
  loop.advance(699ms);
  EXPECT_TRUE(states.empty());
  type("ba");  // back to two characters: the pending search goes
  loop.advance(800ms);
  EXPECT_TRUE(states.empty());

  type("ban");
  // The wait for "ban" is dropped when "bank" is typed. At 300 + 699 = 999 ms after "ban" nothing
  // has come, and one more millisecond completes the 700 ms for "bank".
  loop.advance(300ms);
  type("bank");
  loop.advance(699ms);
  EXPECT_TRUE(states.empty()) << "each change waits anew";
  loop.advance(1ms);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(std::get<TestpassSearchState>(states[0]).text, "bank");

  type("");  // clearing the box reloads the categories at once
  ASSERT_TRUE(loop.runUntil([&] { return !ofKind<TestpassCategoriesLoaded>(states).empty(); }));
  // The minimum of three is counted in characters. A count of bytes would let a single such letter
  // through, as each takes three bytes in UTF-8.
  type("सरल");  // three letters, more bytes
  loop.advance(700ms);
  // `states` was not cleared in between, so the two are the search for "bank" and this one.
  EXPECT_EQ(ofKind<TestpassSearchState>(states).size(), 2u);
}

}  // namespace
}  // namespace app
