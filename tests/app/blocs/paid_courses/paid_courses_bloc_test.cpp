/*
 * Checks the course list blocs with answers from the network, from local storage and from a course
 * handed over in the event. What an empty answer becomes depends on the request: an empty network
 * list is NoCourses, while stored lists and lookups by id are loaded states with nothing in them.
 * The answer for the student's own courses also carries an expiry flag taken from the stored
 * configuration. A test keeps one bloc for its successive requests, and a fault stays in force
 * until it is cleared or replaced.
 */
#include "app/blocs/paid_courses/paid_courses_bloc.h"

#include <gtest/gtest.h>

#include "app/blocs/free_paid_course/free_paid_course_bloc.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using models::JsonValue;

class PaidCoursesBlocTest : public testing::DashboardFixture {
 protected:
  // Stop condition for statesUntil, met by the first state of kind K. It is tied to
  // PaidCoursesState, which is why the test of FreePaidCourseBloc counts states instead.
  template <class K>
  static auto seenOf() {
    return [](const std::vector<PaidCoursesState>& s) { return !ofKind<K>(s).empty(); };
  }
  PaidCoursesBloc bloc{network};
};

TEST_F(PaidCoursesBlocTest, TheNetworkListIsLoadedAndAnEmptyOneIsNoCourses) {
  auto states = statesUntil(bloc, seenOf<AllCoursesLoaded>(), LoadAllCourses{.tag = 7});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<AllCoursesLoading>(states[0]));
  const auto& loaded = std::get<AllCoursesLoaded>(states[1]);
  EXPECT_EQ(loaded.courses.size(), 8u);
  EXPECT_EQ(loaded.tag, 7u) << "the answer carries its request's tag";

  // A 200 reply without its message counts as a failure, and the error carries the request's tag
  // just as a loaded list does.
  server.faults().set("/api/get/courselist", {FaultKind::NoMessageBody, 200, ""});
  states = statesUntil(bloc, seenOf<CourseError>(), LoadAllCourses{.tag = 8});
  EXPECT_EQ(ofKind<CourseError>(states).at(0).tag, 8u);
  EXPECT_FALSE(ofKind<CourseError>(states).at(0).message.empty());

  // A sub-category without courses.
  server.faults().clearAll();
  // The fault has to be gone by now; with it this request would end in CourseError and the wait
  // for NoCourses would not be met.
  LoadAllCourses none{.query = JsonValue(Json{{"exam_name", "Nothing here"}})};
  states = statesUntil(bloc, seenOf<NoCourses>(), none);
  EXPECT_TRUE(ofKind<AllCoursesLoaded>(states).empty());
}

TEST_F(PaidCoursesBlocTest, TheStoredListsAreLoadedEvenWhenEmpty) {
  // Nothing has been stored yet, so this is the empty case: a loaded state with no courses, where
  // the network request above gives NoCourses.
  auto states = statesUntil(bloc, seenOf<AllCoursesLoaded>(), LoadAllCoursesCache{});
  EXPECT_TRUE(ofKind<AllCoursesLoaded>(states).at(0).courses.empty());

  // Without a stored configuration the expiry flag is "0"; with one it is the course section's.
  states = statesUntil(bloc, seenOf<MyCoursesLoaded>(), LoadMyCoursesCache{});
  EXPECT_EQ(ofKind<MyCoursesLoaded>(states).at(0), (MyCoursesLoaded{{}, "0"}));
  // The flag follows the same rule when the courses are not from the store, which the step before
  // has just shown to be empty.
  states = statesUntil(bloc, seenOf<MyCoursesLoaded>(), LoadMyCourses{});
  EXPECT_EQ(ofKind<MyCoursesLoaded>(states).at(0).courses.size(), 2u);
  EXPECT_EQ(ofKind<MyCoursesLoaded>(states).at(0).expiryFlag, "0");

  // Stored between two requests to the same bloc, so the flag has to be read anew for the request
  // and not kept from the bloc's construction or an earlier answer.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.EXPIRY_DATE_ENABLED = "1"; });
  states = statesUntil(bloc, seenOf<MyCoursesLoaded>(), LoadMyCourses{});
  EXPECT_EQ(ofKind<MyCoursesLoaded>(states).at(0).expiryFlag, "1");
  EXPECT_TRUE(std::holds_alternative<MyCoursesLoading>(states.front()));
}

TEST_F(PaidCoursesBlocTest, SubCategoriesAndSingleCourses) {
  auto states = statesUntil(bloc, seenOf<SubCategoriesLoaded>(), LoadSubCategories{"Olympiad"});
  EXPECT_TRUE(std::holds_alternative<CoursesLoading>(states.front()));
  EXPECT_EQ(ofKind<SubCategoriesLoaded>(states).at(0).subCategories.size(), 2u);
  // A filter request that finds nothing reports NoSubCategories, the state kind also tied to
  // sub-category lists, after one earlier state.
  states = statesUntil(bloc, seenOf<NoSubCategories>(), LoadPC3FilterCourses{JsonValue(Json{{"exam", ""}})});
  EXPECT_EQ(states.size(), 2u);

  states = statesUntil(bloc, seenOf<CourseByIdLoaded>(), LoadCourseById{"104"});
  // The negative price passes through as it came, neither raised to zero nor refused.
  EXPECT_EQ(models::textForm(ofKind<CourseByIdLoaded>(states).at(0).courses.at(0).price), "-10");
  // An unknown course is an empty answer, not NoCourses.
  states = statesUntil(bloc, seenOf<CourseByIdLoaded>(), LoadCourseById{"999"});
  EXPECT_TRUE(ofKind<CourseByIdLoaded>(states).at(0).courses.empty());
  EXPECT_TRUE(ofKind<NoCourses>(states).empty());

  // Without `msg` the single-course reply fails.
  server.faults().set("/api/get/course_by_id", {FaultKind::NoMessageBody, 200, ""});
  states = statesUntil(bloc, seenOf<CourseError>(), LoadCourseById{"104"});
  EXPECT_EQ(ofKind<CourseByIdLoaded>(states).size(), 0u);

  // A course handed over is answered at once, without a loading state.
  const auto course = models::AllCourseData::fromJson(Json{{"id", "5"}});
  states = statesUntil(bloc, seenOf<CourseByIdLoaded>(), LoadCourseByModel{course});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(std::get<CourseByIdLoaded>(states[0]).courses, std::vector<models::AllCourseData>{course});
}

TEST_F(PaidCoursesBlocTest, AFreePaidListLoadsOrFails) {
  FreePaidCourseBloc free{network};
  // The wait ends on the number of states, whatever their kind. The std::get below then checks the
  // outcome, as it throws when the second state is of another kind.
  auto states = statesUntil(free, [](const auto& s) { return s.size() >= 2; }, LoadFreePaidCourse{});
  EXPECT_TRUE(std::holds_alternative<FreePaidCourseLoading>(states[0]));
  EXPECT_EQ(std::get<FreePaidCourseLoaded>(states[1]).courses.size(), 2u);

  server.faults().set("/api/get/freecourselist", {FaultKind::Envelope, 500, "Free courses are down"});
  states = statesUntil(free, [](const auto& s) { return s.size() >= 2; }, LoadFreePaidCourse{});
  EXPECT_EQ(std::get<FreePaidCourseError>(states[1]).message, "Free courses are down");
}

}  // namespace
}  // namespace app
