#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The instructions of one test: all four texts required.
struct TestTermData {
  std::string id, testId;
  std::string terms;     // not shown: the page shows `termsUrl`
  std::string termsUrl;  // the instructions page's whole address; empty when the test has none

  static TestTermData fromJson(const Json& map);
  Json toJson() const;  // "id", "test_id", "terms", "terms_url"
  bool operator==(const TestTermData&) const = default;
};

// The reply of the terms request: status, msg and data required.
struct TestTerm {
  std::int64_t status = 0;
  std::string msg;
  TestTermData data;

  static TestTerm fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data"
  bool operator==(const TestTerm&) const = default;
};

}  // namespace app::models
