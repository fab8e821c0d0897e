#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// The doubt records are strict throughout: every key is required, texts must be JSON strings
// (empty allowed), and a missing key, null, another kind or an unreadable date-time fails the
// record and with it the whole reply. toJson writes the keys in the reply's order.
using DoubtMoment = std::chrono::system_clock::time_point;

// One doubt a student asked on a course.
struct DoubtData {
  std::string id, doubt, examId, userId, userName, courseId, teacherId, teacherName, image, status, timestamp;
  DoubtMoment datetime{};

  static DoubtData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const DoubtData&) const = default;
};

// One exam a doubt can be filed under.
struct DoubtExamData {
  std::string id, examName, status;
  DoubtMoment datetime{};

  static DoubtExamData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const DoubtExamData&) const = default;
};

// One teacher of a course a doubt can be addressed to.
struct DoubtTeacherData {
  std::string id, name;

  static DoubtTeacherData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const DoubtTeacherData&) const = default;
};

// One comment in a doubt's thread.
struct AddDoubtCommentData {
  std::string id, doubtId, comment, userId, userName, image, status, timestamp;
  DoubtMoment datetime{};

  static AddDoubtCommentData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const AddDoubtCommentData&) const = default;
};

// The envelopes of the doubt lists: "status", "msg", "data", "message"; the teachers' reply has
// no "msg".
template <class Record, bool withMsg>
struct DoubtListEnvelope {
  std::int64_t status = 0;
  std::string msg;
  std::vector<Record> data;
  std::string message;

  static DoubtListEnvelope fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const DoubtListEnvelope&) const = default;
};

using DoubtResponse = DoubtListEnvelope<DoubtData, true>;
using DoubtExamResponse = DoubtListEnvelope<DoubtExamData, true>;
using AddDoubtCommentResponse = DoubtListEnvelope<AddDoubtCommentData, true>;
using DoubtTeacherResponse = DoubtListEnvelope<DoubtTeacherData, false>;

extern template struct DoubtListEnvelope<DoubtData, true>;
extern template struct DoubtListEnvelope<DoubtExamData, true>;
extern template struct DoubtListEnvelope<AddDoubtCommentData, true>;
extern template struct DoubtListEnvelope<DoubtTeacherData, false>;

}  // namespace app::models
