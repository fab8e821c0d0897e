#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/catalogue/faq_response.h"
#include "app/models/catalogue/instructor_response_model.h"
#include "app/models/content/course_record_data.h"
#include "app/models/free_courses/free_course_responses.h"

// The free-course catalogue, a course's demo items, instructors and questions: endpoint methods
// of the API over a NetworkHelper, with its failures. Callers pass their query maps of texts.
namespace app::endpoints {

// Read strictly: a missing key fails the whole reply. Each list is asked whole.
engine::Future<std::vector<models::FreeCoursesExamData>> getFreeExam(NetworkHelper api, models::Json queries);
engine::Future<std::vector<models::FreeCourseSubjectData>> getFreeCoursesSubject(NetworkHelper api, models::Json queries);  // examid
engine::Future<std::vector<models::FreeCourseTopicData>> getFreeCoursesTopics(NetworkHelper api, models::Json queries);  // subjectid, examid
// subjectid, examid, topicid, start "-1"
engine::Future<std::vector<models::FreeCourseRecordedData>> getFreeCoursesRecorded(NetworkHelper api, models::Json queries);
// start "0", examid, type "1"
engine::Future<std::vector<models::FreeCourseLiveUpcomingData>> getFreeCoursesLive(NetworkHelper api, models::Json queries);
// start "0", examid
engine::Future<std::vector<models::FreeCourseLiveUpcomingData>> getFreeCoursesLiveUpcoming(NetworkHelper api, models::Json queries);
// course_id, folder_wise_course
engine::Future<models::InstructorResponseModel> getInstructorsList(NetworkHelper api, models::Json queries);
engine::Future<models::FaqResponse> getFaqs(NetworkHelper api, models::Json queries);
// A page of a course's free sample items: start, courseid, folder_wise_course.
engine::Future<std::vector<models::CourseRecordData>> getCourseDemoContent(NetworkHelper api, models::Json queries);

}  // namespace app::endpoints
