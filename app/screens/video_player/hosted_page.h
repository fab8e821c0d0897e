#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/widgets/platform_views.h"

namespace app {

// The streaming host's player page: the cookie it wants, scoped to the host and path of the
// page's address (the port dropped, "/" when the address has no path).
engine::WebCookie hostedPageCookie(const std::string& pageUrl, std::string name, std::string value);

// The scripts that reach the page's first video element. Only a whole number is ever spliced
// into a script.
std::string seekScript(std::int64_t seconds);
// The page's own report of its "currentTime" (0 when the page has no video element) over the
// channel `kPositionChannel`, run as each document starts: once the document is read, then
// whenever the whole second changes (playing, seeking, a new source, a move of a video that has
// not loaded). The screen so knows the position at every moment, however slowly the page
// answers.
extern const char* const kPositionChannel;
extern const char* const kPositionReportScript;

// The page's answer as position text: empty for no answer, a number truncated to whole seconds,
// anything else as it came.
std::string positionText(const std::optional<std::string>& answer);

// What a closing player reports for a position text: the trimmed text when it reads as a whole
// number, else a decimal number truncated; none when neither reads.
struct PositionReport {
  std::int64_t seconds = 0;
  std::string text;
  bool operator==(const PositionReport&) const = default;
};
std::optional<PositionReport> positionReport(const std::string& position);

// A timestamp's "from_time" as whole seconds, 0 when it is not a whole number.
std::int64_t wholeSecondsOr0(const std::string& text);

}  // namespace app
