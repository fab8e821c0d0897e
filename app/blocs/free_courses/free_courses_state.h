/*
 * States of the four free-course loads. Each load has its own loading, loaded and empty type, so a
 * listener on a shared bloc can tell by type alone which load such a state belongs to. Errors
 * share one type and name their load in a field instead.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/free_courses/free_course_items.h"

namespace app {

// Current until the first load starts.
struct FreeCoursesInitial {
  bool operator==(const FreeCoursesInitial&) const = default;
};

struct ExamListLoading {
  bool operator==(const ExamListLoading&) const = default;
};
// The bloc emits this only with at least one exam, and NoExamList for an empty answer; the other
// three loads follow the same pattern.
struct ExamListLoaded {
  std::vector<models::FreeCoursesExamData> list;
  bool operator==(const ExamListLoaded&) const = default;
};
struct NoExamList {
  bool operator==(const NoExamList&) const = default;
};

struct FreeCoursesSubjectLoading {
  bool operator==(const FreeCoursesSubjectLoading&) const = default;
};
struct FreeCoursesSubjectLoaded {
  std::vector<models::FreeCourseSubjectData> list;
  bool operator==(const FreeCoursesSubjectLoaded&) const = default;
};
struct NoFreeCoursesSubject {
  bool operator==(const NoFreeCoursesSubject&) const = default;
};

struct FreeCoursesLiveClassesLoading {
  bool operator==(const FreeCoursesLiveClassesLoading&) const = default;
};
// Holds the same item type as FreeCoursesLiveUpcomingLoaded; as separate structs the two stay
// distinct alternatives of the variant.
struct FreeCoursesLiveClassesLoaded {
  std::vector<models::FreeCourseLiveUpcomingData> list;
  bool operator==(const FreeCoursesLiveClassesLoaded&) const = default;
};
struct NoFreeCoursesLiveClasses {
  bool operator==(const NoFreeCoursesLiveClasses&) const = default;
};

struct FreeCoursesLiveUpcomingLoading {
  bool operator==(const FreeCoursesLiveUpcomingLoading&) const = default;
};
struct FreeCoursesLiveUpcomingLoaded {
  std::vector<models::FreeCourseLiveUpcomingData> list;
  bool operator==(const FreeCoursesLiveUpcomingLoaded&) const = default;
};
struct NoFreeCoursesLiveUpcoming {
  bool operator==(const NoFreeCoursesLiveUpcoming&) const = default;
};

// Which load failed, so that the two live tabs sharing the app-wide bloc each show only their own.
enum class FreeCoursesLoad { exams, subjects, liveClasses, liveUpcoming };

struct FreeCoursesError {
  std::string message;
  // The bloc sets this through errorOf for each failure; the default applies just to an error
  // built without it.
  FreeCoursesLoad load = FreeCoursesLoad::exams;
  bool operator==(const FreeCoursesError&) const = default;
};

using FreeCoursesState =
    std::variant<FreeCoursesInitial, ExamListLoading, ExamListLoaded, NoExamList, FreeCoursesSubjectLoading,
                 FreeCoursesSubjectLoaded, NoFreeCoursesSubject, FreeCoursesLiveClassesLoading,
                 FreeCoursesLiveClassesLoaded, NoFreeCoursesLiveClasses, FreeCoursesLiveUpcomingLoading,
                 FreeCoursesLiveUpcomingLoaded, NoFreeCoursesLiveUpcoming, FreeCoursesError>;

}  // namespace app
