/*
 * Asks for the instructions of one test, whose id is sent as testtitleid.
 */
#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadTestTerms {
  std::string testId;
  bool operator==(const LoadTestTerms&) const = default;
};

using TestTermsEvent = std::variant<LoadTestTerms>;

}  // namespace app
