/*
 * Runs the dashboard calls of NetworkHelper against the fixture's server: the lists the dashboard
 * shows, and the three requests that go to the test-pass service. Good replies are checked through
 * a few picked records, then a fault is set on a path to see which exception the call raises. For
 * the test-pass calls the request matters as much as the reply, so those checks read back what the
 * server received.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;

class DashboardEndpointsTest : public testing::ApiFixture {
 protected:
  NetworkHelper network;
};

TEST_F(DashboardEndpointsTest, ListsOfTheDashboardAreRead) {
  signIn("tok-asha-101", "101");
  auto categories = wait(network.getCourseCategories());
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[1].examCategory, "Olympiad");
  // The optional query changes the list: three categories without folder_course, two with it.
  auto folder = wait(network.getCourseCategories(Json{{"folder_course", "1"}}));
  ASSERT_EQ(folder.size(), 2u);
  EXPECT_EQ(folder[0].id, "7");

  EXPECT_EQ(wait(network.getQuizTitlesDetails()).at(2).exam, "General Knowledge");
  auto testimonials = wait(network.getTestimonials());
  ASSERT_EQ(testimonials.size(), 2u);
  // A record whose name comes out empty still counts as one of the two.
  EXPECT_EQ(testimonials[1].name, "");
  EXPECT_EQ(wait(network.getSavedQuestion()).at(0).answer, "2");
}

TEST_F(DashboardEndpointsTest, TheFirstPassComesFromThePassBaseWithTheEditionBase) {
  signIn("tok-asha-101", "101");
  auto pass = wait(network.loadTestPass());
  ASSERT_TRUE(pass);
  EXPECT_EQ(models::textForm(pass->id), "9001");
  EXPECT_TRUE(pass->expiryDate);

  // An envelope without passes: none, whatever else it holds.
  server.faults().set("/testpass/get/test_pass_subscription_list", {FaultKind::NoMessageBody, 200, ""});
  // A reply that holds no passes gives an empty result, while the 500 below raises, so callers can
  // tell "none" from "failed".
  EXPECT_FALSE(wait(network.loadTestPass()));
  server.faults().set("/testpass/get/test_pass_subscription_list", {FaultKind::Envelope, 500, "Passes are down"});
  EXPECT_TRUE(failure<FetchDataException>(network.loadTestPass()));
}

// The three requests to the test-pass service name the edition's own base, also in test-pass
// mode, where the current base is the service's own.
TEST_F(DashboardEndpointsTest, TheThreeTestPassRequestsNameTheEditionsOwnBaseInEitherMode) {
  signIn("tok-asha-101", "101");
  const std::string own = config().baseUrlAlias;
  ASSERT_EQ(config().baseUrl, own);
  struct Case {
    const char* path;
    std::function<void()> send;
  };
  const std::vector<Case> cases{
      {"/testpass/get/test_pass_subscription_list", [this] { wait(network.loadTestPass()); }},
      {"/testpass/get/get_testseries_exams", [this] { wait(network.loadTestPassCategories()); }},
      {"/testpass/get/test_series", [this] { wait(network.getTestpassTests(Json{{"start", "-1"}})); }},
  };
  // In the second round the current base is the service's address, so a request that named the
  // current base instead of the edition's would fail here.
  for (const std::string& base : {own, server.testPassBaseUrl()}) {
    config().baseUrl = base;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.path) + " with the base " + base);
      c.send();
      const auto sent = server.requestsTo(c.path);
      ASSERT_FALSE(sent.empty());
      // By the second round the path already holds a request from the first, so the newest one has
      // to be taken.
      EXPECT_EQ(sent.back().at("client_api_url"), own);
    }
  }
}

TEST_F(DashboardEndpointsTest, FailuresFollowTheCommonPatternSavedQuestionsWithoutTheReply) {
  server.faults().set("/api/get/coursecategories", {FaultKind::Envelope, 500, "Categories are down"});
  auto down = failure<FetchDataException>(network.getCourseCategories());
  ASSERT_TRUE(down);
  EXPECT_EQ(down->toString(), "Categories are down");

  server.faults().set("/api/get/quizuniqueexams", {FaultKind::Envelope, 201, "Made"});
  EXPECT_TRUE(failure<BadRequestException>(network.getQuizTitlesDetails()));

  server.faults().set("/api/get/approved_testimonials", {FaultKind::JsonListBody, 200, "odd"});
  EXPECT_TRUE(failure<models::JsonReadError>(network.getTestimonials()));

  server.faults().set("/api/Test_Series/getSavedQuestions", {FaultKind::Envelope, 500, "Saved questions are down"});
  // Unlike the categories above, this failure carries neither the response nor the server's text,
  // so callers cannot show the server's message.
  auto saved = failure<FetchDataException>(network.getSavedQuestion());
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->response());
  EXPECT_NE(saved->toString(), "Saved questions are down");
}

}  // namespace
}  // namespace app
