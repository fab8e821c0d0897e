/*
 * Covers the list of linked courses and the switch of the app's base URL to a partner and back.
 * The switch works on the shared config(): the base moves at once, while the linked course id and
 * the database URL are filled in when the details reply arrives. restoreBaseUrl, or a failed
 * details request, returns all three to own mode. One dev server plays both sides, with the
 * partner under its own path, so comparing config().baseUrl with ownBase() and partnerBase() shows
 * which side is active.
 */
#include "app/blocs/linked_courses/linked_courses_bloc.h"

#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/security.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;

class LinkedCoursesTest : public testing::DashboardFixture {
 protected:
  std::string ownBase() { return server.apiBaseUrl(); }
  // Swaps the last "/api/", five characters long, for "/partner/api/" and keeps host and port. The
  // own base must contain that segment, as replace throws when rfind finds nothing.
  std::string partnerBase() {
    std::string base = server.apiBaseUrl();
    return base.replace(base.rfind("/api/"), 5, "/partner/api/");
  }
  LinkedCoursesBloc bloc{network};
};

TEST_F(LinkedCoursesTest, TheListComesFromTheOwnBaseWithEachPartnersAddress) {
  // Starts from the partner's base, so a list request that merely followed the current base would
  // not go to the own one.
  config().baseUrl = partnerBase();
  auto states = statesUntil(bloc, seen<LinkedCoursesLoaded>(), LoadLinkedCourses{});
  const auto course = ofKind<LinkedCoursesLoaded>(states).at(0).courses.at(0);
  EXPECT_EQ(models::textForm(course.linkedCourseId), "77");
  EXPECT_EQ(course.linkedApiUrl, partnerBase());

  server.faults().set("/api/get/linked_course_list", {FaultKind::EmptyList, 200, ""});
  EXPECT_FALSE(ofKind<LinkedCoursesNoData>(statesUntil(bloc, seen<LinkedCoursesNoData>(), LoadLinkedCourses{})).empty());
  server.faults().set("/api/get/linked_course_list", {FaultKind::Envelope, 500, "down"});
  EXPECT_FALSE(ofKind<LinkedCoursesError>(statesUntil(bloc, seen<LinkedCoursesError>(), LoadLinkedCourses{})).empty());
}

TEST_F(LinkedCoursesTest, TheSwitchMovesTheBaseFirstAndTheCourseAndDatabaseOnTheReply) {
  // The result is kept without waiting, so the config can be examined between the call and the
  // reply. The final slash is cut off to show that the switch adds it.
  auto switching = setNewBaseUrlForLinkedCourses(partnerBase().substr(0, partnerBase().size() - 1), "77", false);
  EXPECT_EQ(config().baseUrl, partnerBase()) << "at once, with the \"/\" appended";
  EXPECT_FALSE(config().currentLinkedCourseId.has_value()) << "not before the details reply";
  wait(std::move(switching));
  EXPECT_EQ(config().currentLinkedCourseId, "77");
  ASSERT_TRUE(config().temporaryFirebaseUrl.has_value());
  EXPECT_NE(config().temporaryFirebaseUrl->find("/rtdb/linked/"), std::string::npos);

  // The partner answers only requests that carry the own base and the linked course.
  auto subjects = wait(network.getCourseSubjects(Json{{"courseid", "131"}}));
  EXPECT_EQ(subjects.at(0).subjectName, "Mechanics");

  restoreBaseUrl();
  EXPECT_EQ(config().baseUrl, ownBase());
  // Joined with ||, so one expectation requires both values to be unset.
  EXPECT_FALSE(config().currentLinkedCourseId || config().temporaryFirebaseUrl);

  // An enciphered address, as a bought course's record carries it.
  wait(setNewBaseUrlForLinkedCourses(Security::encrypt(partnerBase()) + ":" + EditionSettings::current().cipherIv, "77"));
  EXPECT_EQ(config().baseUrl, partnerBase());
  restoreBaseUrl();
}

TEST_F(LinkedCoursesTest, AnAddressOutsideTheAllowedHostsIsRefusedAndOwnModeStays) {
  // Host and scheme vary separately: one outside host is tried with http and with https, a
  // loopback host is paired with ftp, and one entry is no URL at all.
  for (const char* address : {"http://partner.example/api/", "https://partner.example/api/", "ftp://127.0.0.1/api/",
                              "not an address", "http://10.0.0.1/api/"}) {
    auto refused = failure<CustomException>(setNewBaseUrlForLinkedCourses(address, "77", false));
    ASSERT_TRUE(refused) << address;
    EXPECT_FALSE(refused->toString().empty());
    EXPECT_EQ(config().baseUrl, ownBase()) << address;
    EXPECT_FALSE(config().currentLinkedCourseId) << address;
  }
}

TEST_F(LinkedCoursesTest, AFailedDetailsRequestRestoresOwnMode) {
  // The address itself is accepted here, so the base has already moved when the details request
  // fails and has to be put back.
  server.faults().set("/api/get/get_client_firebase_details", {FaultKind::Envelope, 500, "No such institute"});
  auto failed = failure<FetchDataException>(setNewBaseUrlForLinkedCourses(partnerBase(), "77", false));
  ASSERT_TRUE(failed);
  EXPECT_EQ(config().baseUrl, ownBase());
  EXPECT_FALSE(config().currentLinkedCourseId || config().temporaryFirebaseUrl);
}

}  // namespace
}  // namespace app
