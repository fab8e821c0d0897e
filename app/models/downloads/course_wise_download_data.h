#pragma once

#include <string>

#include "app/models/json_read.h"

namespace app::models {

struct AllCourseData;
struct TestSeriesData;

// The bucket a download is filed under: a course, a test series, or the catch-all "Others".
struct CourseWiseDownloadData {
  std::string thumbnail;
  std::string name;
  std::string type;  // the owning course or test-series id; "others" for the catch-all

  static CourseWiseDownloadData others();
  // Each needs its three source values as text (JsonReadError otherwise).
  static CourseWiseDownloadData fromAllCourseData(const AllCourseData& course);
  static CourseWiseDownloadData fromTestSeriesData(const TestSeriesData& series);

  // All three keys are required text.
  static CourseWiseDownloadData fromJson(const Json& map);
  Json toJson() const;  // thumbnail, type, name
  std::string toString() const;
  bool operator==(const CourseWiseDownloadData&) const = default;
};

}  // namespace app::models
