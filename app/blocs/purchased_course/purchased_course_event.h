/*
 * Plain value types for the loads a course screen can ask for, joined in the variant from which
 * the bloc picks a handler by type. Ids and start values are strings because they go into the
 * queries unchanged. The two live events also carry a tag that comes back in the states answering
 * them.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/blocs/paid_courses/paid_courses_event.h"
#include "app/models/live/course_live_data.h"

namespace app {

struct LoadCourseSubjects {
  std::string courseId;
  bool operator==(const LoadCourseSubjects&) const = default;
};
struct LoadCourseTopics {
  std::string courseId, subjectId;
  bool operator==(const LoadCourseTopics&) const = default;
};
// Carries no ids: its handler sends no request and answers with a fixed error.
struct LoadCourseConcepts {
  bool operator==(const LoadCourseConcepts&) const = default;
};
struct LoadCourseRecorded {
  std::string courseId, subjectId, topicId;
  // Sent as it is, so a caller that sets nothing asks with -1.
  std::string start = "-1";
  std::optional<std::string> conceptId;
  bool operator==(const LoadCourseRecorded&) const = default;
};
// The live tabs share the app-wide instance: each tags its loads and shows only the answers
// carrying its tag.
struct LoadCourseLiveUpcoming {
  std::string start = "-1";
  std::string courseId;
  bool isFolderCourse = false;
  // Read only when isFolderCourse is true; it then stands in for the live and upcoming request.
  std::optional<models::CourseLiveUpcomingData> preloaded;
  // Copied into every state this load emits, the error included.
  CourseRequestTag tag{};
  bool operator==(const LoadCourseLiveUpcoming&) const = default;
};
struct LoadCoursePreviousLive {
  // Has no default, unlike the start of LoadCourseLiveUpcoming, so the caller has to set it.
  std::string start;
  std::string courseId;
  bool isFolderCourse = false;
  CourseRequestTag tag{};
  bool operator==(const LoadCoursePreviousLive&) const = default;
};
struct LoadCourseTimeTable {
  // Both fields are strings and start comes first, so swapped positional values would still
  // compile.
  std::string start, courseId;
  bool operator==(const LoadCourseTimeTable&) const = default;
};
struct LoadCourseTestSeries {
  std::string start, courseId;
  bool isFolderCourse = false;
  bool operator==(const LoadCourseTestSeries&) const = default;
};
struct LoadCourseQuiz {
  std::string courseId;
  bool operator==(const LoadCourseQuiz&) const = default;
};
struct LoadCourseRecordedUpcoming {
  std::string start, courseId;
  bool operator==(const LoadCourseRecordedUpcoming&) const = default;
};

using PurchasedCourseEvent =
    std::variant<LoadCourseSubjects, LoadCourseTopics, LoadCourseConcepts, LoadCourseRecorded, LoadCourseLiveUpcoming,
                 LoadCoursePreviousLive, LoadCourseTimeTable, LoadCourseTestSeries, LoadCourseQuiz,
                 LoadCourseRecordedUpcoming>;

// A fresh tag for a view that shares the app-wide instance.
std::uint64_t nextCourseRequestTag();

}  // namespace app
