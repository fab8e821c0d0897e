/*
 * Covers what the home screen needs: course and video lists, the search, and the refresh at
 * start-up that stores the bought courses. The fixture collects log lines, because some failures
 * are seen by the caller as exceptions and others, such as those of the refresh, leave nothing but
 * a log line. The refresh is judged by what the local store holds afterwards, not by a return
 * value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/config/default_config.h"
#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using models::textForm;
using ::testing::Contains;
using ::testing::StartsWith;

class HomeEndpointsTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // The sink holds a pointer to this fixture, so it must not outlive the test; TearDown takes it
    // out before the base class is torn down.
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    setLogSink({});
    ApiFixture::TearDown();
  }

  // Builds a search body with its full set of fields, of which only the term varies between the
  // tests.
  static Json searchFor(std::string term) {
    return Json{{"search_term", std::move(term)}, {"screen_name", "Dashboard"}, {"exam_id", ""},
                {"course_id", ""},                {"start", "0"},               {"user_id", "101"}};
  }
  // Reads the stored list and not the server's, which shows what a refresh has left behind.
  std::vector<models::MyCourseData> storedCourses() { return wait(storage::LocalRepo().getMyCourses()); }

  NetworkHelper network;
  std::vector<std::string> logs;
};

TEST_F(HomeEndpointsTest, CourseAndVideoListsAreRead) {
  signIn("tok-asha-101", "101");
  auto recent = wait(network.getRecentCourses());
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(textForm(recent[0].courseName), "Foundation Maths");
  EXPECT_EQ(textForm(recent[0].book->title), "Maths Workbook");
  EXPECT_EQ(recent[1].featuredDiscounts->size(), 1u) << "the coupon that is not a map is dropped";

  EXPECT_EQ(wait(network.getCourseVideosForDashboard()).at(0).contents->size(), 1u);

  auto videos = wait(network.getFeaturedClasses(Json{{"start", "-1"}}));
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[1].link, "brightfen02");
}

TEST_F(HomeEndpointsTest, ListFailuresCarryTheirTexts) {
  server.faults().set("/api/get/featuredcourselistnewv2", {FaultKind::Envelope, 500, "Courses are down"});
  auto down = failure<FetchDataException>(network.getRecentCourses());
  ASSERT_TRUE(down);
  EXPECT_EQ(down->toString(), "Courses are down");
  // The failure is logged under the call's name and raised as well.
  EXPECT_THAT(logs, Contains(StartsWith("getRecentCourses - ")));

  server.faults().set("/api/get/live_classv2", {FaultKind::Envelope, 201, "Made"});
  auto made = failure<BadRequestException>(network.getFeaturedClasses(Json{{"start", "-1"}}));
  ASSERT_TRUE(made);
  // The space in front is part of the text, and the server's own "Made" does not appear in it.
  EXPECT_EQ(made->toString(), " Created");

  server.faults().set("/api/get/getCourseVideosForDashboard", {FaultKind::JsonListBody, 200, "odd"});
  EXPECT_TRUE(failure<models::JsonReadError>(network.getCourseVideosForDashboard()));
}

TEST_F(HomeEndpointsTest, SearchPostsItsBodyAndReadsEveryList) {
  // An empty term narrows nothing: two test series come back here and one for MATHS.
  auto all = wait(network.getSearch(searchFor("")));
  EXPECT_EQ(all.status, 200);
  EXPECT_EQ(all.testSeries->size(), 2u);
  EXPECT_EQ(all.notes2->at(0).purchasedStatus, "0");
  EXPECT_TRUE(all.quizSeries && all.quizSeries->empty());

  // Case does not matter, as the capitals find "Maths Formula Cards".
  auto maths = wait(network.getSearch(searchFor("MATHS")));
  EXPECT_EQ(maths.testSeries->size(), 1u);
  EXPECT_EQ(maths.products->at(0).title, "Maths Formula Cards");
  EXPECT_EQ(maths.courses->size(), 1u);
  EXPECT_TRUE(wait(network.getSearch(searchFor("chemistry"))).coursesWithFolder->empty());

  // An empty term was accepted above, but a body without the key is refused, and the server's text
  // reaches the caller.
  auto refused = failure<FetchDataException>(network.getSearch(Json{{"screen_name", "Dashboard"}}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->toString(), "search_term is required");
  EXPECT_THAT(logs, Contains(StartsWith("getSearch - ")));
  server.faults().set("/api/get/search", {.kind = FaultKind::Dropped});
  EXPECT_TRUE(failure<FetchDataException>(network.getSearch(searchFor("x"))));
}

TEST_F(HomeEndpointsTest, TheStartUpRefreshStoresTheBoughtCourses) {
  signIn("tok-asha-101", "101");
  wait(DefaultConfig::handleMyCourses());
  auto courses = storedCourses();
  ASSERT_EQ(courses.size(), 2u);
  EXPECT_EQ(textForm(courses[0].teacherName), "R. Iyer");
  EXPECT_EQ(courses[0].installmentPrice, 1250.5);

  // A failing refresh keeps the stored list and does not fail the splash.
  for (FaultKind kind : {FaultKind::Envelope, FaultKind::Dropped, FaultKind::JsonListBody}) {
    server.faults().set("/api/get/mycoursev2", {.kind = kind});
    // Emptied in each round, so that the line found below belongs to this failure and not to the
    // one before.
    logs.clear();
    wait(DefaultConfig::handleMyCourses());
    EXPECT_EQ(storedCourses().size(), 2u);
    EXPECT_THAT(logs, Contains(StartsWith("handleMyCourses - ")));
  }
}

TEST_F(HomeEndpointsTest, WithoutAStoredUserNoCoursesAreAsked) {
  // A user id made of blanks counts as no user.
  wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kUserId, "  "));
  wait(DefaultConfig::handleMyCourses());
  // The message after << is evaluated only when the check fails, and then the list has a first
  // line to show.
  EXPECT_TRUE(logs.empty()) << logs.front();
  // The key was not written at all, which tells a skipped refresh from one that stored an empty
  // list.
  EXPECT_EQ(wait(storage::LocalRepo::sharedPreferences().getText("MY_COURSES")), std::nullopt);

  // Asked directly, the server refuses an empty userid, so a refresh that did not stop early would
  // have failed and left a log line.
  auto refused = failure<FetchDataException>(network.getMyCourse(Json{{"userid", ""}}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->toString(), "userid is required");
}

}  // namespace
}  // namespace app
