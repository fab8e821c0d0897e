/*
 * Exercises the bloc that pages, lists and looks up test series, answering from the fixture's
 * server or from local storage. The paging position lives in the bloc: one event starts the first
 * page and the event for a further page carries no position, so the order of events matters. The
 * emitted states show the rows and whether more may follow, and the logged parameters show which
 * page was asked. Faults set on single paths bring out the empty, failed and unreadable replies.
 */
#include "app/blocs/test_series/test_series_bloc.h"

#include <gtest/gtest.h>

#include "app/config/edition_settings.h"
#include "app/helpers/test_series_rules.h"
#include "app/models/catalogue/carried_value.h"
#include "app/storage/local_repo.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

// Ids are turned into their text form first, so the expected lists can be written as plain
// strings.
std::vector<std::string> idsOf(const TestSeriesList& list) {
  std::vector<std::string> ids;
  for (const auto& series : list) ids.push_back(models::textForm(series.id));
  return ids;
}

class TestSeriesBlocTest : public testing::DashboardFixture {
 protected:
  // Gives the `start` of each quiz request in the order sent, so one comparison shows both how
  // many requests went out and which pages they asked for. `at` throws if a request carried no
  // `start`.
  std::vector<std::string> quizStarts() {
    std::vector<std::string> starts;
    for (const auto& query : server.requestsTo("/api/get/quiz_test_series")) starts.push_back(query.at("start"));
    return starts;
  }

  TestSeriesBloc bloc{network};
};

TEST_F(TestSeriesBlocTest, QuizSeriesPageByTensAndStopAtAShortPage) {
  // The "-1" in the event is not what goes out as `start`: the log checked below begins with "0".
  auto first = ofKind<AllTestSeriesLoaded>(statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllQuizSeries{"-1"}));
  ASSERT_EQ(first.at(0).list.size(), 10u);
  EXPECT_TRUE(first.at(0).hasMore) << "a full page allows another";

  // Two asks while one page is in flight send one request.
  auto states = statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadMoreQuizSeries{}, LoadMoreQuizSeries{});
  ASSERT_TRUE(std::holds_alternative<AllTestSeriesLoadingMore>(states.at(0)));
  EXPECT_EQ(std::get<AllTestSeriesLoadingMore>(states[0]).list.size(), 10u);
  const auto second = ofKind<AllTestSeriesLoaded>(states).at(0);
  // The state carries the rows gathered so far and not just the new page: 10 + 3 = 13.
  EXPECT_EQ(second.list.size(), 13u);
  EXPECT_FALSE(second.hasMore) << "3 series are fewer than a page";
  // Two entries for three events prove that the second ask for more was dropped. Had it been
  // queued, a third request would appear here.
  EXPECT_EQ(quizStarts(), (std::vector<std::string>{"0", "10"}));

  // No page is left: nothing is emitted or sent.
  std::vector<TestSeriesState> after;
  // A plain listener is used because `statesUntil` waits for a state, and here none may come.
  // Running the loop until idle gives the event its chance to do something.
  auto subscription = bloc.stream().listen([&](const TestSeriesState& state) { after.push_back(state); });
  bloc.add(LoadMoreQuizSeries{});
  loop.runUntilIdle();
  EXPECT_TRUE(after.empty());
  EXPECT_EQ(quizStarts().size(), 2u);
}

TEST_F(TestSeriesBlocTest, AFailedFurtherPageIsAskedAgainNotSkipped) {
  // The first page has to be loaded before a further one can be asked for, since the next position
  // follows from it.
  statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllQuizSeries{"-1"});
  server.faults().set("/api/get/quiz_test_series", {FaultKind::Envelope, 500, "Quizzes are resting"});
  auto failed = ofKind<TestSeriesError>(statesUntil(bloc, seen<TestSeriesError>(), LoadMoreQuizSeries{}));
  EXPECT_EQ(failed.at(0).message, "Quizzes are resting");
  server.faults().clear("/api/get/quiz_test_series");
  // The same event asks for the failed page again. The position moves on only after a page has
  // arrived, so the log reads 0, 10, 10 and not 0, 10, 20.
  auto again = ofKind<AllTestSeriesLoaded>(statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadMoreQuizSeries{}));
  EXPECT_EQ(again.at(0).list.size(), 13u);
  EXPECT_EQ(quizStarts(), (std::vector<std::string>{"0", "10", "10"}));

  // A new first page starts the paging over with a new list.
  auto restarted = ofKind<AllTestSeriesLoaded>(statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllQuizSeries{"-1"}));
  // Ten rows, not 23: the restart drops the 13 gathered before instead of adding to them.
  EXPECT_EQ(restarted.at(0).list.size(), 10u);
  EXPECT_EQ(quizStarts().back(), "0");
}

TEST_F(TestSeriesBlocTest, AnEmptyOrListlessFurtherPageEndsThePaging) {
  statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllQuizSeries{"-1"});
  server.faults().set("/api/get/quiz_test_series",
                      {.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status": 200, "message": "ok"})"});
  // The reply reads well but has no `data` key. It is taken as an empty page, so the ten rows
  // stay, `hasMore` turns false and no error is emitted.
  auto states = statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadMoreQuizSeries{});
  const auto last = ofKind<AllTestSeriesLoaded>(states).at(0);
  EXPECT_EQ(last.list.size(), 10u);
  EXPECT_FALSE(last.hasMore);
}

TEST_F(TestSeriesBlocTest, TestPassSeriesGoToTheServiceWithOnlyTheGivenKeys) {
  auto loaded = ofKind<AllTestSeriesLoaded>(
      statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadTestPassTests{"-1", "", "ssc"}));
  EXPECT_EQ(idsOf(loaded.at(0).list), (std::vector<std::string>{"53"}));
  const auto asked = server.requestsTo("/testpass/get/test_series").back();
  // The second event field, the exam, was empty, and the full comparison shows that `exam_id` is
  // then left out rather than sent empty. The later request shows the same for an empty search.
  EXPECT_EQ(asked, (std::map<std::string, std::string>{
                       {"search", "ssc"}, {"start", "-1"}, {"client_api_url", config().baseUrl}}));

  // In test-pass mode the service still learns the edition's own base.
  const std::string own = config().baseUrl;
  // `own` is a copy taken before `baseUrl` is replaced, so the last check compares with the
  // edition's base and not with the service's. The bloc has to find that base in `baseUrlAlias`.
  config().baseUrlAlias = own;
  config().baseUrl = EditionSettings::current().testPassBaseUrl;
  statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadTestPassTests{"-1", "11", ""});
  const auto byExam = server.requestsTo("/testpass/get/test_series").back();
  EXPECT_EQ(byExam.at("exam_id"), "11");
  EXPECT_EQ(byExam.count("search"), 0u);
  EXPECT_EQ(byExam.at("client_api_url"), own);
}

TEST_F(TestSeriesBlocTest, TheListsComeAsReceivedAndTheirEmptyAndFailedForms) {
  // Unlike the quiz list, this one sends the event's "-1" on as `start` unchanged.
  auto all = ofKind<AllTestSeriesLoaded>(statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllTestSeries{"-1"}));
  EXPECT_EQ(idsOf(all.at(0).list), (std::vector<std::string>{"31", "32", "33", "35", "36"}));
  EXPECT_EQ(server.requestsTo("/api/get/test_series").back().at("start"), "-1");

  auto mine = ofKind<MyTestSeriesLoaded>(statesUntil(bloc, seen<MyTestSeriesLoaded>(), LoadMyTestSeries{}));
  EXPECT_EQ(idsOf(mine.at(0).list), (std::vector<std::string>{"31"}));
  EXPECT_EQ(server.requestsTo("/api/get/purchasedtest_series").back().at("userid"), "101");

  server.faults().set("/api/get/test_series_live", {.kind = FaultKind::EmptyList, .status = 200});
  EXPECT_FALSE(ofKind<LiveTestSeriesNoData>(statesUntil(bloc, seen<LiveTestSeriesNoData>(), LoadLiveTestSeries{"0"})).empty());
  // Previous-year papers are fetched from the free-series path, so that is where the fault goes.
  // The envelope's message must reach the error state word for word.
  server.faults().set("/api/get/test_series_free", {FaultKind::Envelope, 500, "Papers are resting"});
  auto failed = ofKind<TestSeriesError>(statesUntil(bloc, seen<TestSeriesError>(), LoadPreviousYearPapers{"-1"}));
  EXPECT_EQ(failed.at(0).message, "Papers are resting");
  // The envelope's status and message are required.
  server.faults().set("/api/get/test_series", {.kind = FaultKind::NoMessageBody, .status = 200});
  EXPECT_FALSE(ofKind<TestSeriesError>(statesUntil(bloc, seen<TestSeriesError>(), LoadAllTestSeries{"-1"})).empty());
}

TEST_F(TestSeriesBlocTest, SubjectsOneTwoOrNoneAndTheSeriesById) {
  auto two = ofKind<TestSeriesSubjectLoaded>(statesUntil(bloc, seen<TestSeriesSubjectLoaded>(), LoadTestSeriesSubjects{"31"}));
  EXPECT_EQ(two.at(0).subjects.size(), 2u);
  auto one = ofKind<TestSeriesSubjectLoaded>(statesUntil(bloc, seen<TestSeriesSubjectLoaded>(), LoadTestSeriesSubjects{"32"}));
  // A series can answer with a single subject row whose id is "-1". The row is passed on as
  // received and not turned into no data.
  EXPECT_EQ(one.at(0).subjects.at(0).subjectid, "-1");
  auto none = statesUntil(bloc, seen<TestSeriesSubjectNoData>(), LoadTestSeriesSubjects{"35"});
  EXPECT_TRUE(std::holds_alternative<TestSeriesSubjectsLoading>(none.at(0)));

  server.faults().set("/api/get/testseries_subjects",
                      {.kind = FaultKind::GivenBody, .status = 200,
                       .body = R"({"status": 200, "message": "ok", "data": [{"subjectid": "1", "subject_name": "A",
                                   "subject_logo": "", "sortingparam": "1"}]})"});
  EXPECT_FALSE(ofKind<TestSeriesSubjectError>(
                   statesUntil(bloc, seen<TestSeriesSubjectError>(), LoadTestSeriesSubjects{"31"})).empty())
      << "a subject without is_paid fails the reply";

  // Series 34 is not among the ids in the full list checked earlier, yet it can be looked up by
  // its id.
  auto byId = ofKind<TestSeriesByIdLoaded>(statesUntil(bloc, seen<TestSeriesByIdLoaded>(), LoadTestSeriesById{"34"}));
  EXPECT_EQ(models::textForm(byId.at(0).series.title), "Live Weekend Mocks");
  // An unknown series id ends in the subject no-data state, so whoever handles that state must
  // expect it from this event too.
  EXPECT_FALSE(ofKind<TestSeriesSubjectNoData>(statesUntil(bloc, seen<TestSeriesSubjectNoData>(), LoadTestSeriesById{"999"})).empty());
}

TEST_F(TestSeriesBlocTest, StoredCopiesShowAtOnceEvenEmpty) {
  // Nothing has been stored yet. The cache event still answers with a Loaded state, with an empty
  // list and `hasMore` true, rather than with no data.
  auto empty = ofKind<AllTestSeriesLoaded>(statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllTestSeriesCache{}));
  EXPECT_TRUE(empty.at(0).list.empty());
  EXPECT_TRUE(empty.at(0).hasMore);

  auto received = ofKind<AllTestSeriesLoaded>(statesUntil(bloc, seen<AllTestSeriesLoaded>(), LoadAllTestSeries{"-1"})).at(0).list;
  received.at(0).isPaid = models::JsonValue(models::Json(1));  // a flag sent as a number is kept as one
  storage::LocalRepo().setMyTestSeries(received);
  // `received` was altered after the fetch, so equality shows that the rows come from storage and
  // not from a new request. It also shows that the number 1 was not turned into text on the way.
  auto stored = ofKind<MyTestSeriesLoaded>(statesUntil(bloc, seen<MyTestSeriesLoaded>(), LoadMyTestSeriesCache{}));
  EXPECT_EQ(stored.at(0).list, received);
}

}  // namespace
}  // namespace app
