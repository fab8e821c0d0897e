#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One row of a test's solutions document: every key an optional text.
struct TestQuestionSolution {
  // The keys in their written order: id … question, option_1 … option_10, option_image_1 …
  // option_image_10, image_link_1 … image_link_3, answer … image_check.
  static constexpr std::size_t kKeyCount = 49;
  static const std::array<std::string_view, kKeyCount>& keys();

  std::array<std::optional<std::string>, kKeyCount> values;

  // The value under `key` (one of keys()); none when absent or not a key of the row.
  const std::optional<std::string>& value(std::string_view key) const;

  static TestQuestionSolution fromJson(const Json& map);
  // Every key, absent values as null.
  Json toJson() const;
  bool operator==(const TestQuestionSolution&) const = default;
};

// A solutions document: a JSON list of rows.
struct TestSolutionResponse {
  std::vector<TestQuestionSolution> data;

  static TestSolutionResponse fromJson(const Json& list);
  bool operator==(const TestSolutionResponse&) const = default;
};

}  // namespace app::models
