#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One course category. Every key is a required text: a missing or non-text key fails the read.
struct CourseCategoryData {
  std::string id, examName, examCategory, examLogo, appCategory, sortingparam, enable, gifDisplay, examslugify;

  static CourseCategoryData fromJson(const Json& map);
  // "id", "exam_name", "exam_category", "exam_logo", "app_category", "sortingparam", "enable",
  // "gif_display", "examslugify".
  Json toJson() const;
  bool operator==(const CourseCategoryData&) const = default;
};

// The reply of "get/coursecategories": `message` and `status` required, `data` the categories.
struct CourseCategoryResponse {
  std::string message;
  std::int64_t status = 0;
  std::vector<CourseCategoryData> data;

  static CourseCategoryResponse fromJson(const Json& map);
  // "message", "status", "data".
  Json toJson() const;
  bool operator==(const CourseCategoryResponse&) const = default;
};

}  // namespace app::models
