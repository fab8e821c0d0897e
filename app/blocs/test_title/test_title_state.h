/*
 * Defines the states of a test list load, which ends either loaded or failed.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/models/config/test_remote_config.h"
#include "app/models/tests/test_title_response_model.h"

namespace app {

struct TestTitleInitial {
  bool operator==(const TestTitleInitial&) const = default;
};
struct TestTitleLoading {
  bool operator==(const TestTitleLoading&) const = default;
};
struct TestTitleLoaded {
  // There is no separate state for an empty list, so a screen has to look into the response to
  // find out whether it holds tests.
  models::TestTitleResponseModel response;
  std::optional<TestRemoteConfig> testConfig;  // none when no configuration is stored
  bool operator==(const TestTitleLoaded&) const = default;
};
struct TestTitleError {
  std::string message;
  bool operator==(const TestTitleError&) const = default;
};

using TestTitleState = std::variant<TestTitleInitial, TestTitleLoading, TestTitleLoaded, TestTitleError>;

}  // namespace app
