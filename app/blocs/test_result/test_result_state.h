#pragma once

#include <string>
#include <variant>

#include "app/models/tests/test_result_model.h"

namespace app {

// The web-view switch: question texts go through the embedded page.
struct TestResultInitial {
  bool operator==(const TestResultInitial&) const = default;
};
struct TestResultLoading {
  bool webviewInTestIos = false;
  bool operator==(const TestResultLoading&) const = default;
};
struct TestResultLoaded {
  models::TestResultModel result;
  bool operator==(const TestResultLoaded&) const = default;
};
// The test has no analysis document.
struct NoTestResultDataLoaded {
  bool webviewInTestIos = false;
  bool operator==(const NoTestResultDataLoaded&) const = default;
};
struct TestResultError {
  std::string message;
  bool operator==(const TestResultError&) const = default;
};

using TestResultState = std::variant<TestResultInitial, TestResultLoading, TestResultLoaded, NoTestResultDataLoaded, TestResultError>;

}  // namespace app
