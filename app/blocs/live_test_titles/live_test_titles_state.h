/*
 * The states of the live test lists. None carries data, and there is no loaded state: a load ends
 * in the error.
 */
#pragma once

#include <variant>

namespace app {

struct LiveTestTitlesInitial {
  bool operator==(const LiveTestTitlesInitial&) const = default;
};
struct LiveTestTitlesLoading {
  bool operator==(const LiveTestTitlesLoading&) const = default;
};
struct LiveTestTitlesError {
  bool operator==(const LiveTestTitlesError&) const = default;
};

using LiveTestTitlesState = std::variant<LiveTestTitlesInitial, LiveTestTitlesLoading, LiveTestTitlesError>;

}  // namespace app
