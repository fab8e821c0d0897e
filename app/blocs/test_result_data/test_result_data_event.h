/*
 * Asks for one attempt record; the test comes along because its `fromTestMaker` flag decides
 * whether a request is made.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/tests/test_title_data.h"

namespace app {

struct GetTestResultDataEvent {
  std::string testId;
  models::TestTitleData test;
  bool operator==(const GetTestResultDataEvent&) const = default;
};

using TestResultDataEvent = std::variant<GetTestResultDataEvent>;

}  // namespace app
