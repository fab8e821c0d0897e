/*
 * Loads free-course exams, subjects, classes, topics and recordings through two blocs and checks
 * the states they emit. Sample data covers the loaded and the empty outcomes, while hand-written
 * bodies cover replies with a missing key or a wrong type. Each wait ends when a state of the
 * expected kind has been seen, after which the states are filtered by kind and inspected. The
 * final test leaves the server out and checks the records' key order and that they read back what
 * they write.
 */
#include <gtest/gtest.h>

#include "app/blocs/free_course_subject/free_course_subject_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;

class FreeCoursesBlocsTest : public testing::DashboardFixture {
 protected:
  // The body is sent as raw text with status 200, so the reply succeeds as a request and can fail
  // only when its content is read.
  void giveBody(const std::string& path, std::string body) {
    server.faults().set("/api/get/" + path, {FaultKind::GivenBody, 200, "", std::move(body)});
  }
  // Both blocs share one network helper but keep separate states, so a wait on one does not see
  // what the other emits.
  FreeCoursesBloc courses{network};
  FreeCourseSubjectBloc subject{network};
};

TEST_F(FreeCoursesBlocsTest, ExamsSubjectsAndClassesLoadWithTheirOwnStates) {
  auto states = statesUntil(courses, seen<ExamListLoaded>(), LoadExamList{});
  EXPECT_TRUE(std::holds_alternative<ExamListLoading>(states.front()));
  const auto exams = ofKind<ExamListLoaded>(states).at(0).list;
  ASSERT_EQ(exams.size(), 2u);
  // The second exam has no videos and is still listed, with 0 as a number.
  EXPECT_EQ(exams[1].totalvideos, 0);

  states = statesUntil(courses, seen<FreeCoursesSubjectLoaded>(), LoadFreeCourseSubject{"1"});
  EXPECT_EQ(ofKind<FreeCoursesSubjectLoaded>(states).at(0).list.at(0).subjectname, "Physics");
  // Exam "1" has subjects and exam "2" has none. The empty result has its own state, and loading
  // still comes before it.
  states = statesUntil(courses, seen<NoFreeCoursesSubject>(), LoadFreeCourseSubject{"2"});
  EXPECT_TRUE(std::holds_alternative<FreeCoursesSubjectLoading>(states.front()));

  // The live list is asked with type "1" (the sample refuses any other).
  states = statesUntil(courses, seen<FreeCoursesLiveClassesLoaded>(), LoadFreeCourseLiveClasses{.examId = "1"});
  EXPECT_TRUE(ofKind<FreeCoursesLiveClassesLoaded>(states).at(0).list.at(0).isLive());
  states = statesUntil(courses, seen<NoFreeCoursesLiveClasses>(), LoadFreeCourseLiveClasses{.examId = "2"});
  states = statesUntil(courses, seen<FreeCoursesLiveUpcomingLoaded>(), LoadFreeCourseLiveUpcoming{.examId = "1"});
  const auto upcoming = ofKind<FreeCoursesLiveUpcomingLoaded>(states).at(0).list;
  ASSERT_EQ(upcoming.size(), 2u);
  EXPECT_EQ(upcoming[0].strtotime, 1712052000);
  // The field is optional when read: a missing value becomes nullopt instead of failing the reply,
  // unlike the required keys tested below.
  EXPECT_EQ(upcoming[1].strtotime, std::nullopt) << "an item without strtotime still reads";

  auto chapters = statesUntil(subject, seen<FreeCourseTopicsLoaded>(), LoadFreeCourseTopics{"1", "11"});
  EXPECT_EQ(ofKind<FreeCourseTopicsLoaded>(chapters).at(0).list.size(), 2u);
  statesUntil(subject, seen<NoFreeCourseTopics>(), LoadFreeCourseTopics{"1", "12"});
  // The three ids narrow the request step by step. The first two are those of the topics request
  // above, and "111" and "112" then pick a list with four entries and an empty one.
  chapters = statesUntil(subject, seen<FreeCourseRecordedLoaded>(), LoadFreeCourseRecorded{"1", "11", "111"});
  const auto recorded = ofKind<FreeCourseRecordedLoaded>(chapters).at(0).list;
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[3].materialType, "PDF");
  statesUntil(subject, seen<NoFreeCourseRecorded>(), LoadFreeCourseRecorded{"1", "11", "112"});
}

// A reply that misses a required key, or holds another type in one, fails as a whole.
TEST_F(FreeCoursesBlocsTest, AReplyMissingARequiredKeyFailsWithItsText) {
  // The body has message but lacks msg. An empty data list would otherwise mean no subjects, so
  // the error comes from the missing key.
  giveBody("youtubeclassstudyapi", R"({"status":200,"data":[],"message":"Success"})");
  auto states = statesUntil(courses, seen<FreeCoursesError>(), LoadFreeCourseSubject{"1"});
  // The text "msg" does not occur inside "message", so a match means that the error names the key
  // that is missing.
  EXPECT_NE(ofKind<FreeCoursesError>(states).at(0).message.find("msg"), std::string::npos);
  // One error type serves several loads of this bloc, and the load field tells which one failed.
  EXPECT_EQ(ofKind<FreeCoursesError>(states).at(0).load, FreeCoursesLoad::subjects);

  giveBody("examslist", R"({"message":"Success","status":200,"data":[{"id":"1","exam_name":"A","exam_category":"B",
      "exam_logo":"","sortingparam":"1","totalvideos":"3"}]})");
  states = statesUntil(courses, seen<FreeCoursesError>(), LoadExamList{});
  // The number is sent as "3" in quotes. It is not converted, and the one bad record means that no
  // list is emitted.
  EXPECT_TRUE(ofKind<ExamListLoaded>(states).empty()) << "totalvideos as a text fails the reply";

  giveBody("youtubeclassbyexamsubtopconceptapiv2",
           R"({"status":200,"msg":"ok","message":"Success","total":1,"data":[{"id":"1","Title":"T",
      "material_type":"VIDEO","file_link":"","thumbnail":"","live_status":"0","exam_id":"1","subject":"1","topic":"1",
      "concept":"0","section":"1","date_and_time":"","download_link":"","recording_schedule":"","ypdf_link":"",
      "save_flag":"0"}]})");
  auto subjectStates = statesUntil(subject, seen<FreeCourseSubjectError>(), LoadFreeCourseRecorded{"1", "11", "111"});
  // The body does contain ypdf_link, so the search uses the full name ypdf_link2 to be sure that
  // the error is about the absent key.
  EXPECT_NE(ofKind<FreeCourseSubjectError>(subjectStates).at(0).message.find("ypdf_link2"), std::string::npos);

  // Here the request itself fails, in contrast to the bodies above, and the error must still name
  // its load.
  server.faults().set("/api/get/live_upcoming_free_course_classv2", {FaultKind::Envelope, 500, "Server down"});
  states = statesUntil(courses, seen<FreeCoursesError>(), LoadFreeCourseLiveUpcoming{.examId = "1"});
  EXPECT_EQ(ofKind<FreeCoursesError>(states).at(0).load, FreeCoursesLoad::liveUpcoming);
}

TEST(FreeCourseRecords, WriteTheirKeysInOrder) {
  const models::Json exam = models::FreeCoursesExamData{"1", "JEE", "Eng", "logo", "1", 4}.toJson();
  // Comparing the dumped text fixes the key order and the types together: totalvideos appears as 4
  // without quotes.
  EXPECT_EQ(exam.dump(), R"({"id":"1","exam_name":"JEE","exam_category":"Eng","exam_logo":"logo","sortingparam":"1","totalvideos":4})");
  models::FreeCourseLiveUpcomingData live;
  live.id = "9";
  std::string keys;
  const models::Json written = live.toJson();
  // A comma follows each key, the last one too, which is why the expected text ends with one.
  for (const auto& [key, value] : written.items()) keys += key + ",";
  // The key strtotime is expected although the test never sets it, so an unset value does not
  // remove the key from the output.
  EXPECT_EQ(keys, "id,Title,material_type,file_link,thumbnail,live_status,exam_id,subject,topic,concept,section,"
                  "date_and_time,strtotime,download_link,recording_schedule,ypdf_link,save_flag,");
  EXPECT_EQ(models::FreeCourseLiveUpcomingData::fromJson(live.toJson()), live);
  models::FreeCourseRecordedData recorded;
  // A value of its own makes this field count: if writing or reading dropped it, the two records
  // would differ.
  recorded.ypdfLink2 = "x";
  EXPECT_EQ(models::FreeCourseRecordedData::fromJson(recorded.toJson()), recorded);
}

}  // namespace
}  // namespace app
