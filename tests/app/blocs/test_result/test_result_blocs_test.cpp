/*
 * Exercises two blocs used once a test has ended: one fetches the attempt record with its paper
 * addresses, the other the analysis document. Both go through `network` to the fixture's server,
 * and the request log shows what was asked or that nothing was. The second bloc's states also
 * carry a web page flag taken from the stored configuration, so that configuration has to be
 * stored before the event is added.
 */
#include <gtest/gtest.h>

#include "tests/app/screens/test_result/result_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class TestResultBlocsTest : public testing::ResultFixture {};

TEST_F(TestResultBlocsTest, TheAttemptRecordComesWithItsPapersAddresses) {
  TestResultDataBloc bloc{network};
  const auto test = endedTest();
  auto states = statesUntil(bloc, seen<TestResultDataLoaded>(), GetTestResultDataEvent{kEnded, test});
  EXPECT_TRUE(std::holds_alternative<TestResultDataLoading>(states.at(0)));
  const auto loaded = ofKind<TestResultDataLoaded>(states).at(0);
  // A Loaded state may carry no record, as the practice test below shows, so this is asserted
  // before `data` is dereferenced.
  ASSERT_TRUE(loaded.data);
  EXPECT_NE(loaded.data->questions.find("/files/tests/papers/4101_en.json"), std::string::npos);
  EXPECT_NE(loaded.data->testAttempt.answerUrl.find("/files/tests/answers/3203.json"), std::string::npos);
  const auto query = server.requestsTo("/api/Test_Series/test_attempt_with_urls").back();
  EXPECT_EQ(query.at("user_id"), "101");
  EXPECT_EQ(query.at("test_id"), kEnded);
}

TEST_F(TestResultBlocsTest, PapersWithoutAddressesAreNoDataAndFailuresAnError) {
  TestResultDataBloc bloc{network};
  const auto test = endedTest();
  // The attempt is given with all its fields so that the reply reads without failing. Only the
  // answer and the addresses are empty, which must lead to no data and not to an error.
  server.faults().set("/api/Test_Series/test_attempt_with_urls",
                      {.kind = FaultKind::GivenBody, .status = 200,
                       .body = R"({"status":200,"msg":"ok","message":"Success","data":{"test_attempt":{"id":"1","test_id":"3203",
                         "user_id":"101","is_completed":"1","is_attempted":"1","answer":"","answer_url":"","time_remaining":"0",
                         "marks":"0","started_on":"2024-01-31 10:15:00","updated_on":"2024-01-31T10:20:00","is_revaluated":"0",
                         "deleted":"0","updated_marks":"0"},"questions":"","questions2":""}})"});
  EXPECT_FALSE(ofKind<TestResultDataNoData>(statesUntil(bloc, seen<TestResultDataNoData>(), GetTestResultDataEvent{kEnded, test})).empty());

  server.faults().clearAll();
  // 4102 has never been taken by this student: the back-end has no attempt.
  auto errors = ofKind<TestResultDataError>(statesUntil(bloc, seen<TestResultDataError>(), GetTestResultDataEvent{"4102", test}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(errors[0].message.empty());
}

TEST_F(TestResultBlocsTest, APracticeTestsRecordIsTheAnswerPaperInHand) {
  TestResultDataBloc bloc{network};
  auto test = endedTest();
  // Apart from this flag the event is the same as in the first test. The flag alone makes the bloc
  // answer with an empty Loaded state and leave the server unasked.
  test.fromTestMaker = true;
  auto states = statesUntil(bloc, seen<TestResultDataLoaded>(), GetTestResultDataEvent{kEnded, test});
  // The count is asserted before index 1 is read, and it also rules out any further state between
  // the start and the answer.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1], TestResultDataState(TestResultDataLoaded{}));
  EXPECT_EQ(asked("/api/Test_Series/test_attempt_with_urls"), 0u);
}

TEST_F(TestResultBlocsTest, TheAnalysisDocumentOrNoneForAnEmptyAddress) {
  TestResultBloc bloc{network};
  auto states = statesUntil(bloc, seen<TestResultLoaded>(), LoadTestResult{kEnded});
  EXPECT_EQ(states.at(0), TestResultState(TestResultLoading{false})) << "no stored configuration: no web pages";
  const auto loaded = ofKind<TestResultLoaded>(states).at(0);
  EXPECT_EQ(loaded.result.rankPredictor.back().marks, "10");
  EXPECT_EQ(loaded.result.marksDistData.size(), 5u);

  // The flag is read when a load begins: the same bloc gave false above and gives true after this
  // value is stored.
  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.WEBVIEW_IN_TEST_IOS = "1"; });
  auto none = statesUntil(bloc, seen<NoTestResultDataLoaded>(), LoadTestResult{"4102"});
  EXPECT_EQ(none.at(0), TestResultState(TestResultLoading{true}));
  EXPECT_EQ(ofKind<NoTestResultDataLoaded>(none).at(0).webviewInTestIos, true);

  // Only the exact text "1" turns the flag on. A leading space or the word "true" leaves it false,
  // so the value is neither trimmed nor read as a boolean.
  for (const char* almost : {" 1", "true"}) {
    storeConfiguration([&](ConfigurationModel& c) { c.basicRemoteConfig.WEBVIEW_IN_TEST_IOS = almost; });
    EXPECT_EQ(statesUntil(bloc, seen<NoTestResultDataLoaded>(), LoadTestResult{"4102"}).at(0), TestResultState(TestResultLoading{false})) << almost;
  }

  // A document without its title does not read.
  server.faults().set("/files/tests/analysis/4101.json", {.kind = FaultKind::GivenBody, .status = 200,
                                                           .body = R"({"totalAttempts":"1","totalMarks":"1","highestMarks":"1",
                                                             "marksDistData":{"data":[]},"rankPredictor":[],"compare":{"topper":{},"average":{}}})"});
  // The fault is on the document's own path and has status 200, so the error has to come from
  // reading the document.
  EXPECT_FALSE(ofKind<TestResultError>(statesUntil(bloc, seen<TestResultError>(), LoadTestResult{kEnded})).empty());
}

}  // namespace
}  // namespace app
