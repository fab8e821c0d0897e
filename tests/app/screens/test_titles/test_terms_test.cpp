/*
 * Opens the terms page for a sample test and follows it to the attempt, through its button or
 * straight away when there are no instructions. The page asks the back-end for the terms, and the
 * reply decides whether instructions, an error or the attempt comes next. Opening the attempt also
 * needs a stored configuration, so the tests that expect it store one first.
 */
#include <gtest/gtest.h>

#include "app/screens/test_screen/test_screen.h"
#include "app/screens/test_terms/test_terms.h"
#include "devserver/faults.h"
#include "tests/app/screens/test_titles/test_titles_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using engine::find::textContaining;

class TestTermsTest : public testing::TestTitlesFixture {
 protected:
  void showTerms(models::TestTitleData test) { show(std::make_shared<TestTerms>(std::move(test), "311")); }
  // Read from the navigator, which lies below the providers and outlives the terms page, so the
  // number can still be read after the attempt has replaced that page. std::get throws if the bloc
  // is in another state.
  std::int64_t questionNumber() {
    return std::get<CurrentQuestionNumberState>(tester->element(byType<engine::Navigator>()).read<QuestionNumberBloc>().state())
        .currentQuestionNumber;
  }
  std::vector<std::string> termsAskedFor() const {
    std::vector<std::string> ids;
    for (const auto& request : server.requestsTo("/api/get/get_test_termsV2")) ids.push_back(request.at("testtitleid"));
    return ids;
  }
};

TEST_F(TestTermsTest, TheTermsShowDurationMarksAndTheInstructionsAndAgreeingOpensTheAttemptOnQuestionOne) {
  storeConfiguration();
  auto test = openTest();
  // The parts add up to 30 + 30 + 60 = 120, the duration expected below.
  test.time = value("30+30+60");
  showTerms(test);
  ASSERT_TRUE(waitFor(text("Agree and Continue"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Full Mock 1 (Aptitude and Reasoning)")));
  EXPECT_TRUE(tester->exists(text("Duration: 120"))) << "a \"+\"-joined time shows its total";
  EXPECT_TRUE(tester->exists(text("Maximum Marks: 10")));
  const auto& page = dynamic_cast<const engine::WebView&>(tester->element(byType<engine::WebView>()).view());
  // Compares only the end of the address, so the check does not depend on where the devserver is
  // listening.
  EXPECT_EQ(page.url.substr(page.url.size() - std::string("/files/tests/terms/4101").size()), "/files/tests/terms/4101");
  EXPECT_EQ(termsAskedFor(), (std::vector<std::string>{"4101"}));
  // A previous attempt was left on a later question.
  tester->element(byType<TestTerms>()).read<QuestionNumberBloc>().add(UpdateCurrentQuestionNumberEvent{4});
  tester->tap(text("Agree and Continue"));
  ASSERT_TRUE(waitFor(byType<TestScreen>()));
  EXPECT_FALSE(tester->exists(byType<TestTerms>())) << "the attempt takes the terms page's place";
  // The number was moved to 4 before the tap, so reading 1 proves that agreeing resets it; without
  // that step a starting value could pass for a reset.
  EXPECT_EQ(questionNumber(), 1);
}

TEST_F(TestTermsTest, ATestWithoutInstructionsStartsAtOnce) {
  storeConfiguration();
  auto test = openTest();
  // An empty address is a valid reply meaning no instructions, so the attempt opens without a tap.
  test.id = value("4102");  // its terms_url is ""
  showTerms(test);
  ASSERT_TRUE(waitFor(byType<TestScreen>())) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(text("Agree and Continue")));
}

TEST_F(TestTermsTest, AnInstructionsReplyThatCannotBeReadShowsItsErrorAndNoButton) {
  storeConfiguration();
  // The reply succeeds but its terms_url is null. That is a reading error which names the field,
  // and it must not be taken for the empty address that starts a test at once.
  server.faults().set("/api/get/get_test_termsV2",
                      devserver::Fault{.kind = devserver::FaultKind::GivenBody,
                                       .status = 200,
                                       .body = R"({"status":200,"msg":"ok","data":{"id":"1","test_id":"4101","terms":"","terms_url":null}})"});
  showTerms(openTest());
  ASSERT_TRUE(waitFor(textContaining("terms_url"))) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(text("Agree and Continue")));
  EXPECT_FALSE(tester->exists(byType<TestScreen>())) << "a null address is no \"no instructions\"";
}

TEST_F(TestTermsTest, WithoutAStoredConfigurationAgreeingSaysSoAndStaysUntilItIsThere) {
  showTerms(openTest());
  ASSERT_TRUE(waitFor(text("Agree and Continue")));
  tester->tap(text("Agree and Continue"));
  ASSERT_TRUE(waitFor(text("Uh oh! Please try again.")));
  EXPECT_TRUE(tester->exists(byType<TestTerms>()));
  // The page stays the same while the configuration arrives, so the second tap succeeds only
  // because agreeing looks it up anew each time.
  storeConfiguration();
  tester->pump(std::chrono::seconds(3));
  tester->tap(text("Agree and Continue"));
  EXPECT_TRUE(waitFor(byType<TestScreen>()));
}

}  // namespace
}  // namespace app
