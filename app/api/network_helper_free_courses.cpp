/*
 * Serves the free-course screens, from exams through subjects and topics to recorded and live
 * classes, along with demo items, instructors and questions. Each method hands its queries to
 * getJson with a label and a path, then feeds the returned map to a response model. The methods
 * hold no state and do not call one another, so any order works as far as this code goes.
 */
#include "app/api/get_json.h"
#include "app/api/network_helper.h"
#include "app/models/json.h"

// The free-course catalogue, a course's demo items, instructors and questions.
namespace app {

using engine::Future;
using models::Json;

// The queries go on without being checked or added to, so the caller must supply whatever keys the
// endpoint needs. The same holds for the methods below.
Future<std::vector<models::FreeCoursesExamData>> NetworkHelper::getFreeExam(Json queries) {
  // getJson already returns the decoded map, so there is no replyJson step before the model.
  auto map = co_await getJson(*this, "getFreeExam", "get/examslist", std::move(queries));
  co_return models::FreeCoursesResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseSubjectData>> NetworkHelper::getFreeCoursesSubject(Json queries) {
  auto map = co_await getJson(*this, "getFreeCoursesSubject", "get/youtubeclassstudyapi", std::move(queries));
  co_return models::FreeCourseSubjectResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseTopicData>> NetworkHelper::getFreeCoursesTopics(Json queries) {
  auto map = co_await getJson(*this, "getFreeCoursesTopics", "get/youtubeclasstopicapi", std::move(queries));
  co_return models::FreeCourseTopicResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseRecordedData>> NetworkHelper::getFreeCoursesRecorded(Json queries) {
  auto map = co_await getJson(*this, "getFreeCoursesRecorded", "get/youtubeclassbyexamsubtopconceptapiv2",
                              std::move(queries));
  co_return models::FreeCourseRecordedResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseLiveUpcomingData>> NetworkHelper::getFreeCoursesLive(Json queries) {
  // This and getFreeCoursesLiveUpcoming parse with the same response model and differ only in
  // label and path, so a change to that model affects both.
  auto map = co_await getJson(*this, "getFreeCoursesLive", "get/youtubeclassbyexamandtypev2", std::move(queries));
  co_return models::FreeCourseLiveUpcomingResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseLiveUpcomingData>> NetworkHelper::getFreeCoursesLiveUpcoming(Json queries) {
  auto map = co_await getJson(*this, "getFreeCoursesLiveUpcoming", "get/live_upcoming_free_course_classv2",
                              std::move(queries));
  co_return models::FreeCourseLiveUpcomingResponse::fromJson(map).data;
}

Future<models::InstructorResponseModel> NetworkHelper::getInstructorsList(Json queries) {
  auto map = co_await getJson(*this, "getInstructorsList", "get/instructors", std::move(queries));
  // The whole model is returned here and in getFaqs, not just its data as in the list methods.
  co_return models::InstructorResponseModel::fromJson(map);
}

Future<models::FaqResponse> NetworkHelper::getFaqs(Json queries) {
  auto map = co_await getJson(*this, "getFaqs", "get/faqs", std::move(queries));
  co_return models::FaqResponse::fromJson(map);
}

Future<std::vector<models::CourseRecordData>> NetworkHelper::getCourseDemoContent(Json queries) {
  auto map = co_await getJson(*this, "getCourseDemoContent", "get/course_class_freecontentv2", std::move(queries));
  // Demo items use the same record type as folder contents, so code that handles one can take the
  // other.
  co_return models::CourseRecordResponse::fromJson(map).data;
}

}  // namespace app
