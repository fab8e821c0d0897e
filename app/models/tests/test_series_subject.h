#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One subject of a test series: all five keys required.
struct TestSeriesSubjectDataModel {
  std::string subjectid;  // "-1": the uncategorised subject
  std::string subjectName, subjectLogo, sortingparam;
  std::int64_t isPaid = 0;

  static TestSeriesSubjectDataModel fromJson(const Json& map);
  Json toJson() const;  // "subjectid", "subject_name", "subject_logo", "sortingparam", "is_paid"
  bool operator==(const TestSeriesSubjectDataModel&) const = default;
};

// The subjects of a series: status, message and data required.
struct TestSeriesSubjectResponseModel {
  std::int64_t status = 0;
  std::string message;
  std::vector<TestSeriesSubjectDataModel> data;

  static TestSeriesSubjectResponseModel fromJson(const Json& map);
  Json toJson() const;  // "status", "message", "data"
  bool operator==(const TestSeriesSubjectResponseModel&) const = default;
};

}  // namespace app::models
