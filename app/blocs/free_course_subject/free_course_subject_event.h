/*
 * Requests for a free subject: the chapters of an exam's subject or, with a topic id added, the
 * items of one chapter.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadFreeCourseTopics {
  std::string examId, subjectId;
  bool operator==(const LoadFreeCourseTopics&) const = default;
};
struct LoadFreeCourseRecorded {
  std::string examId, subjectId, topicId;
  bool operator==(const LoadFreeCourseRecorded&) const = default;
};

using FreeCourseSubjectEvent = std::variant<LoadFreeCourseTopics, LoadFreeCourseRecorded>;

}  // namespace app
