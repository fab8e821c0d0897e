/*
 * Names the test whose result analysis TestResultBloc is to fetch.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadTestResult {
  std::string testId;
  bool operator==(const LoadTestResult&) const = default;
};

using TestResultEvent = std::variant<LoadTestResult>;

}  // namespace app
