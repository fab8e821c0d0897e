/*
 * Covers how answer sheets and answer keys are kept, how the OMR endpoints answer, how the
 * countdown runs, and in what order a sheet's writes land. The storage tests call LocalRepo
 * directly, and the endpoint test drives NetworkHelper against the fixture's server with faults
 * set on single paths. The countdown test feeds events to the timer bloc and records the states it
 * emits. The last two tests replace the store through setOmrTestStoreForTesting before the list is
 * opened, then tap through the screens and compare what is shown with what was stored.
 */
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/storage/kept_writes.h"
#include "app/storage/store_keys.h"
#include "tests/app/screens/omr_test/omr_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using engine::find::text;
using models::TestOmrModel;
using testing::Json;

class OmrStoreTest : public testing::OmrScreensFixture {
 protected:
  // All sheets come from the sample of test 4204 and differ only in id and seconds left.
  // timeRemaining is assigned after initialize(), so the value given by the caller is the one that
  // stands.
  TestOmrModel sheet(const std::string& id, const std::string& remaining = "") {
    TestOmrModel test = TestOmrModel::fromPdfData(sampleTest("4204"));
    test.id = id;
    test.initialize();
    test.timeRemaining = remaining;
    return test;
  }
  // Gives each stored sheet as id@timeRemaining in stored order, so one comparison checks the ids,
  // their order and which of several versions survived.
  std::vector<std::string> storedIds() {
    std::vector<std::string> ids;
    for (const auto& stored : storedSheets()) ids.push_back(stored.id + "@" + stored.timeRemaining);
    return ids;
  }
};

TEST_F(OmrStoreTest, OneSheetPerTestTheLatestLastAndUnreadableEntriesFailTheRead) {
  wait(storage::LocalRepo::updateTestOmrModelById(sheet("a", "1")));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"a@1"}));
  // Twice stored (an older app), then updated: one entry, at the end.
  wait(storage::LocalRepo::saveTestOMRModelsList({sheet("a", "1"), sheet("b", "2"), sheet("a", "3")}));
  // Both entries of "a" go and the new one is appended: a@1, b@2, a@3 becomes b@2, a@4.
  wait(storage::LocalRepo::updateTestOmrModelById(sheet("a", "4")));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"b@2", "a@4"}));

  // The raw texts hold one JSON document per sheet in list order, so texts[0] is sheet "b" and
  // texts[1] is "a".
  auto texts = *wait(storage::LocalRepo::sharedPreferences().getTextList(storage::keys::kOmrTestData));
  auto broken = Json::parse(texts[0]);
  // The document still parses as JSON, but a string as the state of its first attempt makes the
  // model's reader refuse it.
  broken["testAttempt"][0]["state"] = "4";
  texts[0] = broken.dump();
  wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kOmrTestData, texts));
  // One bad entry fails the read of the whole list, although "a" is intact. The future is only run
  // until ready, so that get() inside EXPECT_THROW is the call that raises the error.
  auto read = storage::LocalRepo::getTestOMRModelsList();
  ASSERT_TRUE(loop.runUntil([&] { return read.isReady(); }));
  EXPECT_THROW(read.get(), models::JsonReadError);
  // Unlike the read, an update passes over the broken "b", keeps a@4 and appends c@5. The list can
  // be read again afterwards.
  wait(storage::LocalRepo::updateTestOmrModelById(sheet("c", "5")));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"a@4", "c@5"})) << "an update drops what cannot be read";
}

TEST_F(OmrStoreTest, AnAnswerKeyIsKeptPerTestAndABlankOneIsNone) {
  EXPECT_FALSE(wait(storage::LocalRepo::getOmrTestSolution("4204")));
  models::TestOmrSolutionModel key;
  key.data = std::vector<models::TestOmrSolution>{{.questionNo = 1, .solution = "A"}};
  EXPECT_TRUE(wait(storage::LocalRepo::setOmrTestSolution(key, "4204")));
  // Pins the stored form: the text under OMR_RESULT- plus the test id is exactly the key's JSON
  // dump. A change to either would lose the keys already on a device.
  EXPECT_EQ(*wait(storage::LocalRepo::sharedPreferences().getText("OMR_RESULT-4204")), key.toJson().dump());
  EXPECT_EQ(wait(storage::LocalRepo::getOmrTestSolution("4204")), key);
  // Text of nothing but spaces must read as no key, not as a parse error.
  wait(storage::LocalRepo::sharedPreferences().set("OMR_RESULT-4204", std::string("  ")));
  EXPECT_FALSE(wait(storage::LocalRepo::getOmrTestSolution("4204")));
}

TEST_F(OmrStoreTest, TheEndpointsSendTheirValuesAndKeepTheirDeviations) {
  NetworkHelper network;
  EXPECT_TRUE(wait(network.checkOMRTestAttempts(Json{{"test_id", "4204"}, {"user_id", "101"}})));
  // A 404 is an ordinary answer here and gives false, while the 500 set below must surface as an
  // exception. Callers can thus tell a refused attempt from a failed request.
  EXPECT_FALSE(wait(network.checkOMRTestAttempts(Json{{"test_id", "4205"}, {"user_id", "101"}}))) << "404: no attempt left";
  server.faults().set("/api/test_omr/check_test_attempts", Fault{FaultKind::Envelope, 500, "down"});
  auto failed = network.checkOMRTestAttempts(Json{{"test_id", "4204"}, {"user_id", "101"}});
  ASSERT_TRUE(loop.runUntil([&] { return failed.isReady(); }));
  EXPECT_THROW(failed.get(), FetchDataException);

  // A reply of 201 counts as a refusal for this call, even though it lies in HTTP's success range.
  server.faults().set("/api/test_omr/reattempt_test", Fault{FaultKind::GivenBody, 201, "", R"({"status":201,"message":"later"})"});
  auto refused = network.reattemptOmrTest(Json{{"test_id", "32"}, {"user_id", "101"}});
  ASSERT_TRUE(loop.runUntil([&] { return refused.isReady(); }));
  // A plain EXPECT_THROW could not look at the text, so the exception is caught by hand. FAIL()
  // covers the case where nothing is thrown.
  try {
    refused.get();
    FAIL() << "accepted";
  } catch (const BadRequestException& e) {
    EXPECT_NE(e.toString().find("later"), std::string::npos) << "the whole reply body";
  }

  const auto key = wait(network.getOmrSolutionFromUrl(server.rootUrl() + "files/tests/omr/4203_key.json"));
  ASSERT_TRUE(key.data);
  EXPECT_EQ(key.data->size(), 10u);
  EXPECT_EQ(key.data->at(0).solution, "C");
  // The key file is fetched by its full URL, and the request must not carry the user's
  // Authorization header.
  EXPECT_FALSE(server.requestHeadersTo("/files/tests/omr/4203_key.json").back().contains("Authorization"));
  // A bare empty list is a valid key file: data is set but holds nothing, which differs from data
  // being absent.
  server.faults().set("/files/tests/omr/4203_key.json", Fault{FaultKind::GivenBody, 200, "", "[]"});
  const auto empty = wait(network.getOmrSolutionFromUrl(server.rootUrl() + "files/tests/omr/4203_key.json"));
  ASSERT_TRUE(empty.data);
  EXPECT_TRUE(empty.data->empty());
}

TEST_F(OmrStoreTest, TheCountdownCountsFromTheDurationOrTheStoredSecondsAndEndsBelowOne) {
  // StartTimer takes the context of the navigator's current state, so a screen has to be open
  // before the event is added.
  openList({"4204"});
  auto& timer = timerBloc();
  // Declared before the subscription that writes into it, so it is destroyed after that
  // subscription.
  std::vector<OmrTestTimerState> states;
  auto listening = timer.stream().listen([&](const OmrTestTimerState& state) { states.push_back(state); });
  // No seconds are stored in this sheet and the event's flag is false, so the count starts from
  // time: "1" is one minute, and the first tick shows 59.
  auto oneMinute = std::make_shared<TestOmrModel>(sheet("m"));
  oneMinute->time = "1";
  timer.add(StartTimer{&navigatorKey.currentState()->context(), false, oneMinute});
  seconds(1);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), OmrTestTimerState(TimeUpdated{59}));
  // After 60 seconds in all the count would reach 0. TimeOver comes in place of TimeUpdated{0}, so
  // the last number shown is 1.
  seconds(59);
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.back(), OmrTestTimerState(TimeOver{}));
  EXPECT_EQ(states[states.size() - 2], OmrTestTimerState(TimeUpdated{1}));
  EXPECT_TRUE(storedSheets().empty()) << "no attempt runs: nothing is stored";

  // With the flag true the count goes on from the stored 125 seconds, so the first tick gives 124.
  // The same bloc takes this start after its earlier countdown has ended.
  auto resumed = std::make_shared<TestOmrModel>(sheet("r", "125"));
  timer.add(StartTimer{&navigatorKey.currentState()->context(), true, resumed});
  seconds(1);
  EXPECT_EQ(states.back(), OmrTestTimerState(TimeUpdated{124}));
  // TimeReset must still be the last state two seconds later, which shows that no tick follows a
  // stop.
  timer.add(StopTimer{});
  seconds(2);
  EXPECT_EQ(states.back(), OmrTestTimerState(TimeReset{}));
}

// The local store behind a gate the test opens, or failing as a full disk does.
TEST_F(OmrStoreTest, AMarkShowsOnlyOnceStoredAndAWriteThatFailsStopsTheSheetWithItsReason) {
  // Both switches sit behind shared pointers because the store's lambda and the test body change
  // and read the same ones. An empty optional means that writes pass without waiting.
  auto gate = std::make_shared<std::optional<engine::Completer<void>>>();
  auto failing = std::make_shared<bool>(false);
  setOmrTestStoreForTesting(OmrTestStore{
      .updateSheet = [gate, failing](TestOmrModel sheet) -> engine::Future<void> {
        if (*failing) throw storage::NotKeptError();
        if (*gate) {
          // The wait holds its own future and does not look at the gate again, so the test may
          // empty the gate while this write is suspended. The sheet is a by-value parameter and
          // therefore lives in the coroutine's frame across the wait.
          auto opened = (*gate)->future();
          co_await std::move(opened);
        }
        co_await storage::LocalRepo::updateTestOmrModelById(std::move(sheet));
      },
      .setSolution = [](models::TestOmrSolutionModel key, std::string id) { return storage::LocalRepo::setOmrTestSolution(std::move(key), std::move(id)); },
      .getSolution = [](std::string id) { return storage::LocalRepo::getOmrTestSolution(std::move(id)); }});
  openList({"4204"});
  ASSERT_TRUE(waitFor(text("Attempt")));
  tester->tap(text("Attempt"));
  ASSERT_TRUE(waitFor(bubble(0, "A")));
  // The checks below read this same object again, so they see the mark appear in the sheet that
  // the bloc holds.
  const auto shown = std::get<QuestionLoaded>(engineBloc().state()).test;

  *gate = engine::Completer<void>();
  tester->tap(bubble(0, "C"));
  // Pumping on both sides of an idle loop gives the mark every chance to appear, so its absence is
  // due to the closed gate and not to a missing frame.
  tester->pump();
  loop.runUntilIdle();
  tester->pump();
  EXPECT_EQ(shown->rows().at(0).optionSelected, "") << "not shown before it is stored";
  (*gate)->complete();
  // Emptied so that later writes skip the wait.
  gate->reset();
  ASSERT_TRUE(tester->pumpUntil([&] { return shown->rows().at(0).optionSelected == "C"; }));
  EXPECT_EQ(storedSheet("4204")->rows().at(0).optionSelected, "C");

  *failing = true;
  // The failed change from C to D must leave C in both places, the sheet in memory and the stored
  // one.
  tester->tap(bubble(0, "D"));
  ASSERT_TRUE(waitFor(text("Go Back"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text(storage::kAnswerNotKept)));
  EXPECT_FALSE(tester->exists(bubble(0, "A"))) << "the sheet takes no more answers";
  EXPECT_EQ(shown->rows().at(0).optionSelected, "C") << "what was not kept is not shown";
  EXPECT_EQ(storedSheet("4204")->rows().at(0).optionSelected, "C");
}

// A store whose writes take 1.5 s on the fake clock, logging each as it lands.
TEST_F(OmrStoreTest, WithASlowStoreNoCountdownWriteLandsAfterTheCompletedRecord) {
  auto landed = std::make_shared<std::vector<std::string>>();
  auto keys = std::make_shared<std::map<std::string, models::TestOmrSolutionModel>>();
  setOmrTestStoreForTesting(OmrTestStore{
      .updateSheet = [landed](TestOmrModel sheet) -> engine::Future<void> {
        // The future is handed back at once but completes only when the timer fires, and the write
        // is logged at that moment. The log therefore shows the order of landing, not the order of
        // the calls.
        engine::Completer<void> done;
        auto future = done.future();
        // The callback captures this pointer to its own timer, so the timer is still held once the
        // function has returned.
        auto timer = std::make_shared<engine::Timer>();
        *timer = engine::Timer::oneShot(std::chrono::milliseconds(1500), [landed, sheet, done, timer]() mutable {
          // The completed flag comes first in each entry, so a submitted sheet is recognised by a
          // leading "1@".
          landed->push_back(sheet.completed + "@" + sheet.timeRemaining);
          done.complete();
        });
        return future;
      },
      .setSolution = [keys](models::TestOmrSolutionModel key, std::string id) -> engine::Future<bool> {
        (*keys)[id] = std::move(key);
        co_return true;
      },
      .getSolution = [keys](std::string id) -> engine::Future<std::optional<models::TestOmrSolutionModel>> {
        auto found = keys->find(id);
        co_return found == keys->end() ? std::nullopt : std::optional(found->second);
      }});
  openList({"4204"});
  ASSERT_TRUE(waitFor(text("Attempt")));
  tester->tap(text("Attempt"));
  // The slow writes land only as the clock moves.
  auto advancing = [&](std::function<bool()> done) {
    // Each try moves the clock on by 500 ms before it looks, so a write of 1.5 s takes three tries
    // to land.
    return tester->pumpUntil([&] {
      tester->pump(std::chrono::milliseconds(500));
      return done();
    });
  };
  ASSERT_TRUE(advancing([&] { return tester->exists(bubble(0, "A")); }));
  tester->tap(bubble(0, "A"));
  // Only two whole writes of 1.5 s fit into these 4 seconds, fewer than the seconds ticked, so
  // writes are still waiting when the test is submitted.
  seconds(4);  // ticks queue behind the answer
  tester->tap(byKey("omr-summary-menu"));
  tester->pumpAndSettle();
  tester->tap(byKey("omr-summary-submit"));
  tester->pumpAndSettle();
  tester->tap(byKey("omr-confirm-submit"));
  ASSERT_TRUE(advancing([&] { return tester->exists(text("Your test has been submitted successfully !")); })) << tester->dumpTree();
  // Long enough for six more writes in a row, so a countdown write left over from before the
  // submission would show up behind the completed record.
  seconds(10);
  ASSERT_FALSE(landed->empty());
  EXPECT_EQ(landed->back().substr(0, 2), "1@") << "the completed record is the last write";
  EXPECT_EQ(std::count_if(landed->begin(), landed->end(), [](const std::string& w) { return w[0] == '1'; }), 1);
  EXPECT_EQ(server.requestsTo("/api/test_omr/end_test_attemptv4").back().at("marks"), "1");
}

}  // namespace
}  // namespace app
