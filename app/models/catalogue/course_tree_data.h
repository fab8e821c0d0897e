#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// The three levels above a classic course's recorded items. Every key is required with its
// type; a gap fails the whole reply (JsonReadError). Lists keep the reply's order.

struct CourseSubjectData {
  std::string subjectid, subjectName, subjectLogo, sortingparam, isPaid;

  static CourseSubjectData fromJson(const Json& map);
  Json toJson() const;  // subjectid, subject_name, subject_logo, sortingparam, is_paid
  bool operator==(const CourseSubjectData&) const = default;
};

struct CourseTopicData {
  std::string topicid, topicName, topicLogo;
  double sortingparam = 0;  // a JSON number here, unlike the subject's

  static CourseTopicData fromJson(const Json& map);
  Json toJson() const;  // topicid, topic_name, topic_logo, sortingparam
  bool operator==(const CourseTopicData&) const = default;
};

struct CourseConceptData {
  std::string conceptid, conceptName, conceptLogo;

  static CourseConceptData fromJson(const Json& map);
  Json toJson() const;  // conceptid, concept_name, concept_logo
  bool operator==(const CourseConceptData&) const = default;
};

// The envelope of each list: status, msg, data, message.
template <class Item>
struct CourseTreeResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<Item> data;
  std::string message;

  static CourseTreeResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CourseTreeResponse&) const = default;
};

using CourseSubjectResponse = CourseTreeResponse<CourseSubjectData>;
using CourseTopicResponse = CourseTreeResponse<CourseTopicData>;
using CourseConceptResponse = CourseTreeResponse<CourseConceptData>;

extern template struct CourseTreeResponse<CourseSubjectData>;
extern template struct CourseTreeResponse<CourseTopicData>;
extern template struct CourseTreeResponse<CourseConceptData>;

}  // namespace app::models
