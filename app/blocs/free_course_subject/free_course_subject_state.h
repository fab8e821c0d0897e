/*
 * Two parallel sets of states, for the chapters of a subject and for the items of a chapter, each
 * with loading, loaded and empty, plus an initial and an error state they share.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/free_courses/free_course_items.h"

namespace app {

// Held from construction until the first load emits its loading state.
struct FreeCourseSubjectInitial {
  bool operator==(const FreeCourseSubjectInitial&) const = default;
};
struct FreeCourseTopicsLoading {
  bool operator==(const FreeCourseTopicsLoading&) const = default;
};
struct FreeCourseTopicsLoaded {
  // Has at least one entry when the bloc emits it; an empty answer gives NoFreeCourseTopics.
  std::vector<models::FreeCourseTopicData> list;
  bool operator==(const FreeCourseTopicsLoaded&) const = default;
};
struct NoFreeCourseTopics {
  bool operator==(const NoFreeCourseTopics&) const = default;
};
struct FreeCourseRecordedLoading {
  bool operator==(const FreeCourseRecordedLoading&) const = default;
};
struct FreeCourseRecordedLoaded {
  std::vector<models::FreeCourseRecordedData> list;
  bool operator==(const FreeCourseRecordedLoaded&) const = default;
};
struct NoFreeCourseRecorded {
  bool operator==(const NoFreeCourseRecorded&) const = default;
};
struct FreeCourseSubjectError {
  // The text errorText makes of the caught exception.
  std::string message;
  bool operator==(const FreeCourseSubjectError&) const = default;
};

using FreeCourseSubjectState =
    std::variant<FreeCourseSubjectInitial, FreeCourseTopicsLoading, FreeCourseTopicsLoaded, NoFreeCourseTopics,
                 FreeCourseRecordedLoading, FreeCourseRecordedLoaded, NoFreeCourseRecorded, FreeCourseSubjectError>;

}  // namespace app
