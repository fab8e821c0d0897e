#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/models/tests/test_result_response.h"

namespace app {

struct TestResultDataInitial {
  bool operator==(const TestResultDataInitial&) const = default;
};
struct TestResultDataLoading {
  bool operator==(const TestResultDataLoading&) const = default;
};
// No data for a test-maker test: its result is built from the answer paper in hand.
struct TestResultDataLoaded {
  std::optional<models::TestResultResponseData> data;
  bool operator==(const TestResultDataLoaded&) const = default;
};
struct TestResultDataNoData {
  bool operator==(const TestResultDataNoData&) const = default;
};
struct TestResultDataError {
  std::string message;
  bool operator==(const TestResultDataError&) const = default;
};

using TestResultDataState =
    std::variant<TestResultDataInitial, TestResultDataLoading, TestResultDataLoaded, TestResultDataNoData, TestResultDataError>;

}  // namespace app
