/*
 * Reads the content of one course: subjects, topics and concepts, recorded and live classes, the
 * time table, test series and quizzes. The methods follow one pattern: getJson sends the caller's
 * queries under a label and path, and a response model's fromJson turns the returned map into the
 * data handed back. The queries pass through unchecked, so the caller must supply the keys an
 * endpoint expects. Calls share no state and need no order among themselves.
 */
#include "app/api/get_json.h"
#include "app/api/network_helper.h"
#include "app/models/json.h"

// A bought classic course's content: its subject tree, recorded items, live classes, time table,
// test series and quizzes.
namespace app {

using engine::Future;
using models::Json;

Future<std::vector<models::CourseSubjectData>> NetworkHelper::getCourseSubjects(Json queries) {
  auto map = co_await getJson(*this, "getCourseSubjects", "get/allsubjectfrmlivecourseclass", std::move(queries));
  co_return models::CourseSubjectResponse::fromJson(map).data;
}

Future<std::vector<models::CourseTopicData>> NetworkHelper::getCourseTopics(Json queries) {
  auto map = co_await getJson(*this, "getCourseTopics", "get/alltopicfrmlivecourseclass", std::move(queries));
  co_return models::CourseTopicResponse::fromJson(map).data;
}

Future<std::vector<models::CourseConceptData>> NetworkHelper::getCourseConcepts(Json queries) {
  auto map = co_await getJson(*this, "getCourseConcepts", "get/allconceptfrmlivecourseclass", std::move(queries));
  co_return models::CourseConceptResponse::fromJson(map).data;
}

Future<std::vector<models::CourseRecordData>> NetworkHelper::getCourseRecorded(Json queries) {
  auto map = co_await getJson(*this, "getCourseRecorded", "get/livecourseclassbycoursesubtopconceptapiv3",
                              std::move(queries));
  co_return models::CourseRecordResponse::fromJson(map).data;
}

// Returns one combined record rather than a list, so the caller gets its parts together from a
// single request.
Future<models::CourseRecordedUpcomingData> NetworkHelper::getCourseRecordedUpcoming(Json queries) {
  auto map = co_await getJson(*this, "getCourseRecordedUpcoming", "get/recorded_upcoming_course_classv2",
                              std::move(queries));
  co_return models::CourseRecordedUpcomingResponse::fromJson(map).data;
}

Future<models::CourseLiveUpcomingData> NetworkHelper::getCourseLiveUpcoming(Json queries) {
  auto map = co_await getJson(*this, "getCourseLiveUpcoming", "get/live_upcoming_course_classv2", std::move(queries));
  co_return models::CourseLiveUpcomingResponse::fromJson(map).data;
}

// Parsed with the same model as getCourseLiveUpcoming, so a change to that model affects both
// endpoints.
Future<models::CourseLiveUpcomingData> NetworkHelper::getFolderCourseLive(Json queries) {
  auto map = co_await getJson(*this, "getFolderCourseLive", "get/course_contents_by_live_status", std::move(queries));
  co_return models::CourseLiveUpcomingResponse::fromJson(map).data;
}

// Shares its response model with getCourseRecorded: previous live classes come back as ordinary
// recorded items.
Future<std::vector<models::CourseRecordData>> NetworkHelper::getPreviousLiveClasses(Json queries) {
  auto map = co_await getJson(*this, "getPreviousLiveClasses", "get/get_previous_live_videos", std::move(queries));
  co_return models::CourseRecordResponse::fromJson(map).data;
}

Future<std::vector<models::CourseTimeTableData>> NetworkHelper::getCourseTimeTable(Json queries) {
  auto map = co_await getJson(*this, "getCourseTimeTable", "get/upcomingcourse_class_by_courseidv2", std::move(queries));
  co_return models::CourseTimeTableResponse::fromJson(map).data;
}

Future<std::vector<models::TestSeriesData>> NetworkHelper::getCourseTestSeries(Json queries) {
  auto map = co_await getJson(*this, "getCourseTestSeries", "get/test_seriesbycourseid", std::move(queries));
  co_return models::TestSeriesResponseModel::fromJson(map).data;
}

// Uses the same model as getQuizTitles, so quizzes of a course and general quizzes reach the
// caller as the same type.
Future<std::vector<models::QuizTitlesData>> NetworkHelper::getCourseQuiz(Json queries) {
  auto map = co_await getJson(*this, "getCourseQuiz", "get/quiztitlesbycourse", std::move(queries));
  co_return models::QuizTitlesResponse::fromJson(map).data;
}

}  // namespace app
