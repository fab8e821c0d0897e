/*
 * Follows the start of a test through its checks: password, attempt switch, time window, network
 * clock, attempts left and published questions, ending on the terms page, the web page or a
 * refusal. The fixture's button begins the start and finish() waits for its future, so the checks
 * read a final screen. Counters on the fake clock and the recorded requests show which steps were
 * never reached. The plain tests at the end call the type, purchase and window helpers without any
 * screen.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_ui_type.h"
#include "app/models/auth/sign_in_data.h"
#include "app/screens/test_terms/test_terms.h"
#include "app/ui/test_start/test_password_dialog.h"
#include "app/ui/web/my_web_view.h"
#include "platform/http/url.h"
#include "tests/app/screens/test_titles/test_titles_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

class TestStartTest : public testing::TestTitlesFixture {
 protected:
  // Starts the test and waits for the start to end; what it left on screen is then checked.
  void startAndFinish(models::TestTitleData test) {
    // The page with the button has to be shown before go() can tap it. A failed wait returns only
    // from this helper, so the caller's own checks still run.
    showStart(std::move(test));
    go();
    ASSERT_TRUE(finish()) << tester->dumpTree();
  }
  bool termsOpened() const { return tester->exists(byType<TestTerms>()); }
  // Counts the requests that reached the server, so 0 proves the start ended before this step.
  std::size_t attemptChecks() const { return server.requestsTo("/api/Test_Series/check_test_attempts").size(); }
};

TEST_F(TestStartTest, EachCheckRefusesWithItsOwnTextAndAnOpenTestReachesItsTerms) {
  // Taken from the loop's fake clock, which the fixture has moved forward; windows built on the
  // machine's own time would not match what the start compares against.
  const auto now = loop.wallNow();
  const auto hour = std::chrono::hours(1);
  // An absent clockOffset means the network gives no time at all, which is different from an
  // offset of 0, a clock that agrees.
  struct Case {
    const char* name;
    std::function<void(models::TestTitleData&)> change;
    std::optional<std::int64_t> clockOffset;
    const char* message;  // none: the terms page opens
  };
  // The rows mark the edges of each rule. A clock may be off by 5000 ms either way, and 5001 is
  // refused. An end that is not after the start does not close the test: with the start an hour
  // ago and the end two hours ago it opens, while a start an hour ahead still refuses. A password
  // or question address of blanks counts as missing, which lets the first pass and stops the
  // second.
  const std::vector<Case> cases = {
      {"open", [](auto&) {}, 0, nullptr},
      {"blank password", [](auto& t) { t.password = value("   "); }, 0, nullptr},
      {"switched off inside its window", [](auto& t) { t.attemptEnabled = value("0"); }, 0, "Test hasn't started yet"},
      {"switched off as a number", [](auto& t) { t.attemptEnabled = value(0); }, 0, "Test hasn't started yet"},
      {"clock 5000 ms ahead", [](auto&) {}, 5000, nullptr},
      {"clock 5000 ms behind", [](auto&) {}, -5000, nullptr},
      {"clock 5001 ms ahead", [](auto&) {}, 5001,
       "This test requires your device's time to be set automatically. Please adjust your settings and try again."},
      {"clock 5001 ms behind", [](auto&) {}, -5001,
       "This test requires your device's time to be set automatically. Please adjust your settings and try again."},
      {"no network time", [](auto&) {}, std::nullopt, "Could not check the time with the network. Please check your connection and try again."},
      {"upcoming", [&](auto& t) { t.dateTime = now + hour; t.enddatetime = now + 2 * hour; }, 0, "Test hasn't started yet"},
      {"ended", [&](auto& t) { t.dateTime = now - 2 * hour; t.enddatetime = now - hour; }, 0, "Test has ended"},
      {"start = end, long past", [&](auto& t) { t.dateTime = t.enddatetime = now - 24 * hour; }, 0, nullptr},
      {"end before start, started", [&](auto& t) { t.dateTime = now - hour; t.enddatetime = now - 2 * hour; }, 0, nullptr},
      {"end before start, not started", [&](auto& t) { t.dateTime = now + hour; t.enddatetime = now - hour; }, 0, "Test hasn't started yet"},
      {"no attempts left (404)", [](auto& t) { t.id = value("4103"); }, 0,
       "You've reached the limit for the maximum no. of attempts for this test."},
      {"unpublished", [](auto& t) { t.testQuestionsUrl = value(" "); }, 0, "Test not published yet"},
      {"no page style", [](auto& t) { t.uiType = models::JsonValue(); }, 0, nullptr},
      {"web style, no configuration stored", [](auto& t) { t.uiType = value("WEBVIEW"); }, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row changes its own fresh test, so no change carries over into the next one.
    auto test = openTest();
    c.change(test);
    networkTime->offsetMs = c.clockOffset;
    startAndFinish(test);
    if (c.message) {
      EXPECT_TRUE(tester->exists(text(c.message))) << tester->dumpTree();
      EXPECT_FALSE(termsOpened());
    } else {
      EXPECT_TRUE(termsOpened()) << tester->dumpTree();
    }
    // Takes the finished screen down before the next row, so a message or terms page left from
    // this one cannot satisfy a later check.
    tester.reset();
  }
}

TEST_F(TestStartTest, TheSwitchIsReadBeforeTheClockAndTheClockBeforeTheBackEnd) {
  auto test = openTest();
  test.attemptEnabled = value("0");
  startAndFinish(test);
  EXPECT_EQ(networkTime->queries, 0) << "a switched-off test asks no clock";
  tester.reset();
  // 9000 ms is beyond the 5000 ms allowed, so the start stops at the clock.
  networkTime->offsetMs = 9000;
  startAndFinish(openTest());
  // The count covers both starts in this test: neither the switched-off one nor the one with the
  // wrong clock got as far as the server.
  EXPECT_EQ(attemptChecks(), 0u) << "a wrong clock asks the back-end nothing";
}

TEST_F(TestStartTest, AnAttemptsCheckThatFailsOtherwiseThan404SaysSoAndOpensNothing) {
  // A 404 from this endpoint means that no attempts are left and has its own text; a 500 says
  // nothing about the attempts, so the start must neither claim the limit nor go on.
  server.faults().set("/api/Test_Series/check_test_attempts", devserver::Fault{.status = 500});
  startAndFinish(openTest());
  EXPECT_TRUE(tester->exists(text("Could not check your attempts for this test. Please try again.")));
  EXPECT_FALSE(termsOpened());
}

TEST_F(TestStartTest, APasswordTestOpensOnlyForItsExactPassword) {
  auto test = openTest();
  test.password = value("re8+QOROt3CxN2rnja9upA==:YnJpZ2h0ZmVuLWRldi1pdg==");  // "mock2024"
  showStart(test);
  go();
  ASSERT_TRUE(waitFor(text("Enter your password")));
  tester->enterText(byType<engine::TextField>(), "Mock2024");
  tester->tap(text("Submit"));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Invalid Password"))) << "the comparison keeps case";
  EXPECT_TRUE(tester->exists(byType<TestPasswordDialog>())) << "a wrong password leaves the dialog open";
  // The clock has not been asked while the dialog is open, so the password comes before the time
  // check.
  EXPECT_EQ(networkTime->queries, 0);
  // The dialog from the wrong try is used again: the start is still pending on it, and only the
  // right password lets finish() succeed.
  tester->enterText(byType<engine::TextField>(), "  mock2024 ");
  tester->tap(text("Submit"));
  ASSERT_TRUE(finish());
  EXPECT_TRUE(termsOpened()) << "the typed password is trimmed";
}

TEST_F(TestStartTest, APasswordDialogClosedOutsideStopsTheStartSilently) {
  auto test = openTest();
  test.password = value("re8+QOROt3CxN2rnja9upA==:YnJpZ2h0ZmVuLWRldi1pdg==");
  showStart(test);
  go();
  ASSERT_TRUE(waitFor(text("Enter your password")));
  tester->tapBarrier();
  // The future has to complete even though no password was given; a start left pending would fail
  // here.
  ASSERT_TRUE(finish());
  EXPECT_FALSE(termsOpened());
  EXPECT_EQ(networkTime->queries, 0);
}

TEST_F(TestStartTest, AWebStyleTestOpensItsEncodedAddressInTheAppsWebPage) {
  // The web page needs the stored configuration. Without it the same style falls back to the terms
  // page, as the last row of the table above shows.
  storeConfiguration();
  models::SignInData student;
  student.userid = "101";
  // The token holds characters with a meaning in a query. A bare "&" would end the parameter
  // early, so "tok a&b=c" has to arrive as "tok%20a%26b%3Dc".
  student.token = "tok a&b=c";
  wait(storage::LocalRepo().setUserData(student));
  auto test = openTest();
  test.uiType = value("WEBVIEW");
  startAndFinish(test);
  ASSERT_TRUE(tester->exists(byType<MyWebView>())) << tester->dumpTree();
  const auto& page = dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view());
  EXPECT_EQ(page.url, FlavorConfig::instance().websiteDomainUrl +
                          "test-attempt?testSeriesId=31&testId=4101&uiType=WEBVIEW&userId=101&token=tok%20a%26b%3Dc&baseUrl=" +
                          platform::percentEncode(FlavorConfig::instance().baseUrl));
  EXPECT_TRUE(page.showAppBar);
  EXPECT_EQ(page.horizontalPadding, 0);
  // Passing true turns the address from the attempt page to the results page for the same series
  // and test.
  const auto result = wait(TestHelper::generateUrlForWebview(test, true));
  ASSERT_TRUE(result);
  // rfind from position 0 can match only at the very start, so this is a prefix check.
  EXPECT_EQ(result->rfind(FlavorConfig::instance().websiteDomainUrl + "test-results?testSeriesId=31&testId=4101&", 0), 0u);
  for (const auto& line : logs) EXPECT_EQ(line.find("tok%20a"), std::string::npos) << "the address is never logged: " << line;
}

TEST(TestUITypeTest, AbsentOrBlankIsDefaultTheKnownWordsAnyCaseAndEveryOtherWordTheWebsite) {
  const std::vector<std::pair<std::optional<std::string>, TestUIType::Value>> cases = {
      {std::nullopt, TestUIType::Default}, {"", TestUIType::Default},   {"  ", TestUIType::Default},
      {"default", TestUIType::Default},    {"DeFaUlT", TestUIType::Default}, {"Ctet", TestUIType::ctet},
      {"kvs", TestUIType::kvs},            {"GATE", TestUIType::gate},   {"webview", TestUIType::webview},
      {"WEBVIEW", TestUIType::webview},    {"quiz", TestUIType::webview}, {"null", TestUIType::webview}};
  // Only a missing or blank value gives Default. The word "null" is a word like any other unknown
  // one and goes to the website.
  for (const auto& [text, expected] : cases) EXPECT_EQ(TestUIType::fromValue(text).value, expected) << text.value_or("(absent)");
  EXPECT_EQ(TestUIType{TestUIType::webview}.toString(), "TestUIType.webview");
  EXPECT_EQ(TestUIType{}.toString(), "TestUIType.Default");
}

TEST(TestSeriesPurchasedTest, OnlyAPricedSeriesNotFlaggedPaidIsUnbought) {
  struct Case {
    models::Json offerPrice, isPaid;
    bool bought;
  };
  // A series counts as unbought only with an offer price above zero and no paid flag, here 499
  // with "0". A price that is null, negative or not a number leaves nothing to pay, so it counts
  // as bought. Numbers and their text forms are read alike.
  const std::vector<Case> cases = {{"0", "0", true},  {499, "0", false}, {"499", "1", true}, {499, 1, true},
                                   {nullptr, "0", true}, {"free", "0", true}, {"-5", "0", true}};
  for (const auto& c : cases) {
    models::TestSeriesData series;
    series.offerPrice = models::JsonValue(c.offerPrice);
    series.isPaid = models::JsonValue(c.isPaid);
    EXPECT_EQ(TestHelper::isTestSeriesPurchased(series), c.bought) << c.offerPrice.dump() << " " << c.isPaid.dump();
  }
}

TEST(TestWindowTest, TheWindowIsComparedInWholeMillisecondsDroppingFractionsTowardsThePast) {
  models::TestTitleData test;
  const auto start = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'800'000'000'000));
  test.dateTime = start;
  test.enddatetime = start + std::chrono::hours(1);
  // One microsecond before the start drops to 1'799'999'999'999 ms, a whole millisecond too early.
  EXPECT_EQ(TestHelper::timeWindowMessage(test, start - std::chrono::microseconds(1)), "Test hasn't started yet");
  EXPECT_EQ(TestHelper::timeWindowMessage(test, start + std::chrono::microseconds(999)), "") << "the same millisecond";
  // The end belongs to the window: 999 microseconds past it still drop to the end's own
  // millisecond, and only the next one closes the test.
  EXPECT_EQ(TestHelper::timeWindowMessage(test, test.enddatetime + std::chrono::microseconds(999)), "");
  EXPECT_EQ(TestHelper::timeWindowMessage(test, test.enddatetime + std::chrono::milliseconds(1)), "Test has ended");
}

}  // namespace
}  // namespace app
