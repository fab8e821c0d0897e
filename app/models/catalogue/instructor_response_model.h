#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One instructor of a course. The text keys accept a text or null (another kind fails the parse);
// the others are kept as they arrive.
struct InstructorDataModel {
  JsonValue id;
  std::optional<std::string> courseId, folderCourses, name;
  JsonValue subject;
  std::optional<std::string> image;
  JsonValue sortingparam;
  std::optional<std::string> datetime;
  JsonValue deleted, subjectName, subjectLogo, teacherId, isPaid, enable, examId;

  static InstructorDataModel fromJson(const Json& map);
  Json toJson() const;  // the fifteen keys in their order
  bool operator==(const InstructorDataModel&) const = default;
};

// The reply of "get/instructors": status, data and message are all required.
struct InstructorResponseModel {
  std::int64_t status = 0;
  std::vector<InstructorDataModel> data;
  std::string message;

  static InstructorResponseModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const InstructorResponseModel&) const = default;
};

}  // namespace app::models
