/*
 * The states of all course sections in one variant, mostly as a loading, an empty and a loaded
 * type per section with a single error type for all. A view therefore has to pick out the types of
 * its own section and, for the live tabs, compare the tag as well. Comparison is defaulted
 * throughout, so a field added to a state takes part in equality without further edits.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/blocs/purchased_course/purchased_course_event.h"
#include "app/models/catalogue/course_tree_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/live/course_live_data.h"
#include "app/models/live/course_time_table_data.h"
#include "app/models/quiz/quiz_titles_data.h"
#include "app/models/tests/test_series_data.h"

namespace app {

// Defines a struct without fields, any two of which are equal. The closing semicolon is left to
// each use, and the macro is undefined after the list so that it does not leak into files
// including this header.
#define BF_EMPTY_STATE(Name) \
  struct Name {              \
    bool operator==(const Name&) const = default; \
  }

BF_EMPTY_STATE(PurchasedCourseInitial);
BF_EMPTY_STATE(SubjectsLoading);
BF_EMPTY_STATE(NoSubjects);
BF_EMPTY_STATE(TopicsLoading);
BF_EMPTY_STATE(NoTopics);
// Followed at once by PurchasedCourseError; the variant has no loaded state for concepts.
BF_EMPTY_STATE(ConceptsLoading);
BF_EMPTY_STATE(RecordedLoading);
BF_EMPTY_STATE(NoRecorded);
BF_EMPTY_STATE(CourseTimetableLoading);
BF_EMPTY_STATE(NoCourseTimetable);
BF_EMPTY_STATE(CourseTestSeriesLoading);
BF_EMPTY_STATE(NoCourseTestSeries);
BF_EMPTY_STATE(CourseQuizLoading);
BF_EMPTY_STATE(NoCourseQuiz);
// Has no matching empty state: the answer is passed on as loaded without an emptiness test.
BF_EMPTY_STATE(CourseRecordedUpcomingLoading);

#undef BF_EMPTY_STATE

// Holds at least one subject when the bloc emits it, since an empty list becomes NoSubjects; the
// other states filled through loadList follow the same rule.
struct SubjectsLoaded {
  std::vector<models::CourseSubjectData> subjects;
  bool operator==(const SubjectsLoaded&) const = default;
};
struct TopicsLoaded {
  std::vector<models::CourseTopicData> topics;
  bool operator==(const TopicsLoaded&) const = default;
};
struct RecordedLoaded {
  std::vector<models::CourseRecordData> recorded;
  bool operator==(const RecordedLoaded&) const = default;
};
struct LiveUpcomingLoading {
  // The tag of the event being answered, so that one tab does not show loading for another tab's
  // request.
  CourseRequestTag tag{};
  bool operator==(const LiveUpcomingLoading&) const = default;
};
struct NoLiveUpcoming {
  CourseRequestTag tag{};
  bool operator==(const NoLiveUpcoming&) const = default;
};
// All its lists can be empty: previous is cleared after the emptiness test when the configuration
// hides previous classes.
struct LiveUpcomingLoaded {
  models::CourseLiveUpcomingData data;
  std::vector<models::CourseRecordData> previous;  // the first page of previous classes
  CourseRequestTag tag{};
  bool operator==(const LiveUpcomingLoaded&) const = default;
};
// Answers a request for one page of previous classes, which announces no loading state beforehand.
struct PreviousLiveLoaded {
  std::vector<models::CourseRecordData> page;  // may be empty
  CourseRequestTag tag{};
  bool operator==(const PreviousLiveLoaded&) const = default;
};
struct CourseTimetableLoaded {
  std::vector<models::CourseTimeTableData> timetable;
  bool operator==(const CourseTimetableLoaded&) const = default;
};
struct CourseTestSeriesLoaded {
  std::vector<models::TestSeriesData> series;
  bool operator==(const CourseTestSeriesLoaded&) const = default;
};
struct CourseQuizLoaded {
  std::vector<models::QuizTitlesData> quizzes;
  bool operator==(const CourseQuizLoaded&) const = default;
};
struct CourseRecordedUpcomingLoaded {
  models::CourseRecordedUpcomingData data;
  bool operator==(const CourseRecordedUpcomingLoaded&) const = default;
};
// Shared by every load and without a field naming the section that failed.
struct PurchasedCourseError {
  std::string message;
  // Set by the two live loads only; elsewhere it keeps its default.
  CourseRequestTag tag{};
  bool operator==(const PurchasedCourseError&) const = default;
};

using PurchasedCourseState =
    std::variant<PurchasedCourseInitial, SubjectsLoading, NoSubjects, SubjectsLoaded, TopicsLoading, NoTopics, TopicsLoaded,
                 ConceptsLoading, RecordedLoading, NoRecorded, RecordedLoaded, LiveUpcomingLoading, NoLiveUpcoming,
                 LiveUpcomingLoaded, PreviousLiveLoaded, CourseTimetableLoading, NoCourseTimetable, CourseTimetableLoaded,
                 CourseTestSeriesLoading, NoCourseTestSeries, CourseTestSeriesLoaded, CourseQuizLoading, NoCourseQuiz,
                 CourseQuizLoaded, CourseRecordedUpcomingLoading,
                 CourseRecordedUpcomingLoaded, PurchasedCourseError>;

}  // namespace app
