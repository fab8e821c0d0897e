#include "app/api/free_course_endpoints.h"
#include "app/api/reply_json.h"
#include "app/models/json.h"

namespace app::endpoints {

using engine::Future;
using models::Json;

namespace {

Future<Json> getJson(NetworkHelper api, std::string label, std::string path, Json queries) {
  RequestOptions options{.queries = models::JsonValue(std::move(queries))};
  auto reply = co_await api.call(std::move(label), RequestType::GET, std::move(path), std::move(options));
  co_return replyJson(reply);
}

}  // namespace

Future<std::vector<models::FreeCoursesExamData>> getFreeExam(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFreeExam", "get/examslist", std::move(queries));
  co_return models::FreeCoursesResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseSubjectData>> getFreeCoursesSubject(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFreeCoursesSubject", "get/youtubeclassstudyapi", std::move(queries));
  co_return models::FreeCourseSubjectResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseTopicData>> getFreeCoursesTopics(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFreeCoursesTopics", "get/youtubeclasstopicapi", std::move(queries));
  co_return models::FreeCourseTopicResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseRecordedData>> getFreeCoursesRecorded(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFreeCoursesRecorded", "get/youtubeclassbyexamsubtopconceptapiv2",
                              std::move(queries));
  co_return models::FreeCourseRecordedResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseLiveUpcomingData>> getFreeCoursesLive(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFreeCoursesLive", "get/youtubeclassbyexamandtypev2", std::move(queries));
  co_return models::FreeCourseLiveUpcomingResponse::fromJson(map).data;
}

Future<std::vector<models::FreeCourseLiveUpcomingData>> getFreeCoursesLiveUpcoming(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFreeCoursesLiveUpcoming", "get/live_upcoming_free_course_classv2",
                              std::move(queries));
  co_return models::FreeCourseLiveUpcomingResponse::fromJson(map).data;
}

Future<models::InstructorResponseModel> getInstructorsList(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getInstructorsList", "get/instructors", std::move(queries));
  co_return models::InstructorResponseModel::fromJson(map);
}

Future<models::FaqResponse> getFaqs(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getFaqs", "get/faqs", std::move(queries));
  co_return models::FaqResponse::fromJson(map);
}

Future<std::vector<models::CourseRecordData>> getCourseDemoContent(NetworkHelper api, Json queries) {
  auto map = co_await getJson(api, "getCourseDemoContent", "get/course_class_freecontentv2", std::move(queries));
  co_return models::CourseRecordResponse::fromJson(map).data;
}

}  // namespace app::endpoints
