#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// A student's rank in a test; values as delivered, each may be absent.
struct RankData {
  JsonValue rank;
  JsonValue total;  // what the rank is out of
  JsonValue percentile;

  static RankData fromJson(const Json& map);
  Json toJson() const;  // "rank", "total"
  bool operator==(const RankData&) const = default;
};

// The rank reply: status, message (a whole number here) and data required.
struct TestResultRankResponse {
  std::int64_t status = 0;
  std::int64_t message = 0;
  RankData data;

  static TestResultRankResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "message", "data"
  bool operator==(const TestResultRankResponse&) const = default;
};

// One of a test's top scorers.
struct TopScorersModel {
  std::optional<std::string> name, photo, marks;
  JsonValue rank;  // as delivered

  static TopScorersModel fromJson(const Json& map);
  Json toJson() const;  // "name", "photo", "marks", "rank"
  bool operator==(const TopScorersModel&) const = default;
};

}  // namespace app::models
