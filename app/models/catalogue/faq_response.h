#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One frequently asked question of a course; every key a text or null.
struct FaqData {
  std::optional<std::string> id, courseId, folderCourses, question, answer, sortingparam, datetime, deleted;

  static FaqData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FaqData&) const = default;
};

// The reply of "get/faqs"; an absent or null `data` is an empty list.
struct FaqResponse {
  std::optional<std::string> message;
  std::optional<std::int64_t> status;
  std::vector<FaqData> data;

  static FaqResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FaqResponse&) const = default;
};

}  // namespace app::models
