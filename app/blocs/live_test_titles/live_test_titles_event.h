/*
 * Two load events without data; the bloc handles both alike, whichever is sent.
 */
#pragma once

#include <variant>

namespace app {

struct LoadLiveTestTitles {
  bool operator==(const LoadLiveTestTitles&) const = default;
};
struct LoadSubjectiveLiveTestTitle {
  bool operator==(const LoadSubjectiveLiveTestTitle&) const = default;
};

using LiveTestTitlesEvent = std::variant<LoadLiveTestTitles, LoadSubjectiveLiveTestTitle>;

}  // namespace app
