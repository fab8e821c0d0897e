/*
 * Requests to the free-course catalogue, with their parameters as the texts that go into the
 * query.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadExamList {
  bool operator==(const LoadExamList&) const = default;
};
struct LoadFreeCourseSubject {
  std::string examId;
  bool operator==(const LoadFreeCourseSubject&) const = default;
};
struct LoadFreeCourseLiveClasses {
  // Start and type have defaults, so a caller that sets just examId sends "0" and "1".
  std::string start = "0";
  std::string examId;
  std::string type = "1";
  bool operator==(const LoadFreeCourseLiveClasses&) const = default;
};
struct LoadFreeCourseLiveUpcoming {
  std::string start = "0";
  std::string examId;
  bool operator==(const LoadFreeCourseLiveUpcoming&) const = default;
};

using FreeCoursesEvent =
    std::variant<LoadExamList, LoadFreeCourseSubject, LoadFreeCourseLiveClasses, LoadFreeCourseLiveUpcoming>;

}  // namespace app
