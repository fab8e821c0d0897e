/*
 * Runs PurchasedCourseBloc against the development server's sample courses and checks the states
 * that come back for subjects, topics, recorded lessons, live classes, timetables, test series and
 * quizzes. statesUntil() sends an event and collects states until the wanted kind has been seen;
 * ofKind() then picks out the states to inspect. Course 14 has content and course 999 has none,
 * which separates the loaded states from the empty ones. Faults on single endpoints show where an
 * answer comes from and how a bad reply ends.
 */
#include "app/blocs/purchased_course/purchased_course_bloc.h"

#include <gtest/gtest.h>

#include "app/models/catalogue/carried_value.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::textForm;

class PurchasedCourseBlocTest : public testing::DashboardFixture {
 protected:
  static std::vector<std::string> titles(const std::vector<models::CourseRecordData>& items) {
    std::vector<std::string> found;
    for (const auto& item : items) found.push_back(textForm(item.title));
    return found;
  }
  PurchasedCourseBloc bloc{network};
};

TEST_F(PurchasedCourseBlocTest, TheSubjectTreeLoadsLevelByLevel) {
  auto states = statesUntil(bloc, seen<SubjectsLoaded>(), LoadCourseSubjects{"14"});
  EXPECT_TRUE(std::holds_alternative<SubjectsLoading>(states.front()));
  // at() makes a missing state or an empty list fail the test with an exception instead of reading
  // out of range.
  EXPECT_EQ(ofKind<SubjectsLoaded>(states).at(0).subjects.at(0).subjectName, "Physical Chemistry");
  EXPECT_FALSE(ofKind<NoSubjects>(statesUntil(bloc, seen<NoSubjects>(), LoadCourseSubjects{"999"})).empty());

  states = statesUntil(bloc, seen<TopicsLoaded>(), LoadCourseTopics{"14", "1"});
  EXPECT_EQ(ofKind<TopicsLoaded>(states).at(0).topics.size(), 3u);
  // Topics depend on the subject as well as the course: subject 1 of course 14 has three, subject
  // 3 has none.
  EXPECT_FALSE(ofKind<NoTopics>(statesUntil(bloc, seen<NoTopics>(), LoadCourseTopics{"14", "3"})).empty());

  // The concept is sent only when there is one: the sample keys its lists by topic and concept.
  states = statesUntil(bloc, seen<RecordedLoaded>(), LoadCourseRecorded{.courseId = "14", .subjectId = "1", .topicId = "11"});
  EXPECT_EQ(titles(ofKind<RecordedLoaded>(states).at(0).recorded).size(), 4u);
  // Topic 13 has its lecture under concept 131. The same topic asked for without a concept, below,
  // gives no recordings.
  states = statesUntil(bloc, seen<RecordedLoaded>(),
                       LoadCourseRecorded{.courseId = "14", .subjectId = "1", .topicId = "13", .conceptId = "131"});
  EXPECT_EQ(titles(ofKind<RecordedLoaded>(states).at(0).recorded), std::vector<std::string>{"First Law: lecture"});
  states = statesUntil(bloc, seen<NoRecorded>(), LoadCourseRecorded{.courseId = "14", .subjectId = "1", .topicId = "13"});
  EXPECT_TRUE(std::holds_alternative<RecordedLoading>(states.front()));

  // The concepts are looked up by a topic's tap; their own load only errs.
  states = statesUntil(bloc, seen<PurchasedCourseError>(), LoadCourseConcepts{});
  EXPECT_TRUE(std::holds_alternative<ConceptsLoading>(states.front()));
}

TEST_F(PurchasedCourseBlocTest, FailuresAndBadRepliesBecomeTheErrorState) {
  // The server's own message must reach the error state, so it is searched for inside the text
  // rather than compared whole.
  server.faults().set("/api/get/allsubjectfrmlivecourseclass", {FaultKind::Envelope, 500, "Subjects are down"});
  auto states = statesUntil(bloc, seen<PurchasedCourseError>(), LoadCourseSubjects{"14"});
  EXPECT_NE(ofKind<PurchasedCourseError>(states).at(0).message.find("Subjects are down"), std::string::npos)
      << ofKind<PurchasedCourseError>(states).at(0).message;
  // A reply without a required key fails whole.
  server.faults().set("/api/get/livecourseclassbycoursesubtopconceptapiv3", {FaultKind::NoMessageBody, 200, ""});
  states = statesUntil(bloc, seen<PurchasedCourseError>(),
                       LoadCourseRecorded{.courseId = "14", .subjectId = "1", .topicId = "11"});
  // No loaded state may come before the error, so a damaged reply must not show a partial list.
  EXPECT_TRUE(ofKind<RecordedLoaded>(states).empty());
}

TEST_F(PurchasedCourseBlocTest, LiveUpcomingCarriesTheFirstPreviousPageAndItsTag) {
  // The tag is the caller's own number; loading and loaded states both hand it back, so an answer
  // can be matched to its request.
  auto states = statesUntil(bloc, seen<LiveUpcomingLoaded>(), LoadCourseLiveUpcoming{.courseId = "14", .tag = 5});
  EXPECT_EQ(std::get<LiveUpcomingLoading>(states.front()).tag, 5u);
  const auto loaded = ofKind<LiveUpcomingLoaded>(states).at(0);
  EXPECT_EQ(loaded.tag, 5u);
  EXPECT_EQ(loaded.data.live.size(), 3u);  // the class on the stream, a meeting and a webinar
  EXPECT_EQ(loaded.data.upcoming.size(), 2u);
  EXPECT_EQ(loaded.previous.size(), 20u) << "a full first page";

  // Pages on: start 21 gives the last five, start 26 an empty page that still arrives.
  states = statesUntil(bloc, seen<PreviousLiveLoaded>(), LoadCoursePreviousLive{.start = "21", .courseId = "14", .tag = 5});
  EXPECT_EQ(states.size(), 1u) << "no loading state for a further page";
  EXPECT_EQ(titles(ofKind<PreviousLiveLoaded>(states).at(0).page).front(), "Previous live class 21");
  states = statesUntil(bloc, seen<PreviousLiveLoaded>(), LoadCoursePreviousLive{.start = "26", .courseId = "14"});
  EXPECT_TRUE(ofKind<PreviousLiveLoaded>(states).at(0).page.empty());

  EXPECT_FALSE(ofKind<NoLiveUpcoming>(statesUntil(bloc, seen<NoLiveUpcoming>(), LoadCourseLiveUpcoming{.courseId = "999"})).empty());
}

TEST_F(PurchasedCourseBlocTest, HiddenPreviousClassesStillCountAsContent) {
  // Course 109 has three previous classes and nothing live or upcoming, so hiding the previous
  // ones leaves every list empty.
  auto states = statesUntil(bloc, seen<LiveUpcomingLoaded>(), LoadCourseLiveUpcoming{.courseId = "109"});
  EXPECT_EQ(ofKind<LiveUpcomingLoaded>(states).at(0).previous.size(), 3u);

  // The setting is stored between the two loads, and the same bloc must pick it up with the second
  // one.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.HIDE_PREVIOUS_LIVE = "1"; });
  states = statesUntil(bloc, seen<LiveUpcomingLoaded>(), LoadCourseLiveUpcoming{.courseId = "109"});
  const auto loaded = ofKind<LiveUpcomingLoaded>(states).at(0);
  EXPECT_TRUE(loaded.previous.empty() && loaded.data.live.empty() && loaded.data.upcoming.empty());
  // All lists are empty here, yet the state is still the loaded one: whether the course has
  // content must be judged before the previous classes are hidden.
  EXPECT_TRUE(ofKind<NoLiveUpcoming>(states).empty());
}

TEST_F(PurchasedCourseBlocTest, AFolderCourseUsesItsPreloadedDataOrTheFolderEndpoint) {
  // With the data handed over only the previous classes are asked for: the folder endpoint is down.
  server.faults().set("/api/get/course_contents_by_live_status", {FaultKind::Envelope, 500, "down"});
  models::CourseLiveUpcomingData preloaded;
  // One default entry is enough to tell the handed-over data from the server's, which has three
  // live classes.
  preloaded.upcoming = {models::CourseLiveData{}};
  auto states = statesUntil(bloc, seen<LiveUpcomingLoaded>(),
                            LoadCourseLiveUpcoming{.courseId = "14", .isFolderCourse = true, .preloaded = preloaded});
  EXPECT_EQ(ofKind<LiveUpcomingLoaded>(states).at(0).data, preloaded);

  // Without preloaded data the same event has to ask the folder endpoint, so the fault that did no
  // harm above now ends in an error.
  states = statesUntil(bloc, seen<PurchasedCourseError>(), LoadCourseLiveUpcoming{.courseId = "14", .isFolderCourse = true});
  EXPECT_TRUE(ofKind<LiveUpcomingLoaded>(states).empty());
  server.faults().clearAll();
  states = statesUntil(bloc, seen<LiveUpcomingLoaded>(), LoadCourseLiveUpcoming{.courseId = "14", .isFolderCourse = true});
  EXPECT_EQ(ofKind<LiveUpcomingLoaded>(states).at(0).data.live.size(), 3u);
}

TEST_F(PurchasedCourseBlocTest, TimeTableTestSeriesAndRecordedUpcoming) {
  auto states = statesUntil(bloc, seen<CourseTimetableLoaded>(), LoadCourseTimeTable{"-1", "14"});
  EXPECT_EQ(ofKind<CourseTimetableLoaded>(states).at(0).timetable.at(0).title, "Periodic Table revision");
  states = statesUntil(bloc, seen<CourseTestSeriesLoaded>(), LoadCourseTestSeries{"-1", "14"});
  EXPECT_EQ(ofKind<CourseTestSeriesLoaded>(states).at(0).series.size(), 1u);
  EXPECT_FALSE(ofKind<NoCourseTestSeries>(statesUntil(bloc, seen<NoCourseTestSeries>(), LoadCourseTestSeries{"-1", "999"})).empty());
  // An empty answer is still loaded.
  states = statesUntil(bloc, seen<CourseRecordedUpcomingLoaded>(), LoadCourseRecordedUpcoming{"-1", "999"});
  EXPECT_TRUE(ofKind<CourseRecordedUpcomingLoaded>(states).at(0).data.recorded.empty());
}

TEST_F(PurchasedCourseBlocTest, ACoursesQuizzesLoadAndABadQuizFailsTheList) {
  auto states = statesUntil(bloc, seen<CourseQuizLoaded>(), LoadCourseQuiz{"14"});
  EXPECT_TRUE(std::holds_alternative<CourseQuizLoading>(states.front()));
  const auto quiz = ofKind<CourseQuizLoaded>(states).at(0).quizzes.at(0);
  EXPECT_EQ(quiz.id, "41");
  EXPECT_EQ(quiz.exam, "Chemistry");
  EXPECT_FALSE(ofKind<NoCourseQuiz>(statesUntil(bloc, seen<NoCourseQuiz>(), LoadCourseQuiz{"999"})).empty());
  server.faults().set("/api/get/quiztitlesbycourse", {FaultKind::NoMessageBody, 200, ""});
  states = statesUntil(bloc, seen<PurchasedCourseError>(), LoadCourseQuiz{"14"});
  EXPECT_TRUE(ofKind<CourseQuizLoaded>(states).empty());
}

}  // namespace
}  // namespace app
