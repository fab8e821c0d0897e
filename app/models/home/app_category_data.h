#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app {

// One app category (the learner's class or stream). Nine required texts: a missing key or a
// value that is not text makes the whole reply unreadable.
struct AppCategoryData {
  std::string id;
  std::string name;
  std::string image;
  std::string description;
  std::string banner;
  std::string video;
  std::string sortingparam;
  std::string status;
  std::string deleted;

  static AppCategoryData fromJson(const models::Json& map);
  // The nine keys in the order of the fields.
  models::Json toJson() const;
  // "AppCategoryData(id: <id> )" and a line break.
  std::string toString() const;

  bool operator==(const AppCategoryData&) const = default;
};

// The reply of `get/app_categories`; other envelope keys are not read.
struct AppCategoriesResponse {
  std::string message;
  std::int64_t status = 0;
  std::vector<AppCategoryData> data;

  static AppCategoriesResponse fromJson(const models::Json& map);
  // "message", "status", "data".
  models::Json toJson() const;
  bool operator==(const AppCategoriesResponse&) const = default;
};

// The ids as the back-end takes a choice: "[1, 4]" (empty: "[]").
std::string categoryIdsText(const std::vector<AppCategoryData>& categories);

}  // namespace app

// The nine fields' hashes combined by exclusive or.
template <>
struct std::hash<app::AppCategoryData> {
  std::size_t operator()(const app::AppCategoryData& category) const noexcept;
};
