/*
 * Defines the states of an instructions load: loading is followed by one of loaded, no data or
 * error.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/tests/test_term.h"

namespace app {

struct TestTermsInitial {
  bool operator==(const TestTermsInitial&) const = default;
};
struct TestTermsLoading {
  bool operator==(const TestTermsLoading&) const = default;
};
// Here termsUrl is not blank, since the bloc reports a blank one as TestTermsNoData.
struct TestTermsLoaded {
  models::TestTermData data;
  bool operator==(const TestTermsLoaded&) const = default;
};
// The test has no instructions page: its attempt begins at once.
struct TestTermsNoData {
  bool operator==(const TestTermsNoData&) const = default;
};
struct TestTermsError {
  std::string message;
  bool operator==(const TestTermsError&) const = default;
};

using TestTermsState = std::variant<TestTermsInitial, TestTermsLoading, TestTermsLoaded, TestTermsNoData, TestTermsError>;

}  // namespace app
