#include "app/screens/video_player/hosted_page.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/helpers/blank_text.h"

namespace app {

namespace {


std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// A decimal number truncated toward zero; none for text that is not one or does not fit.
std::optional<std::int64_t> truncatedDecimal(const std::string& text) {
  double value = 0;
  const auto* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty() || !std::isfinite(value) || std::fabs(value) > 9.0e18) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(value));
}

}  // namespace

engine::WebCookie hostedPageCookie(const std::string& pageUrl, std::string name, std::string value) {
  std::string host, path = "/";
  if (const auto scheme = pageUrl.find("://"); scheme != std::string::npos) {
    const auto start = scheme + 3;
    const auto end = pageUrl.find_first_of("/?#", start);
    host = pageUrl.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto port = host.rfind(':'); port != std::string::npos) host = host.substr(0, port);
    if (end != std::string::npos && pageUrl[end] == '/') path = pageUrl.substr(end, pageUrl.find_first_of("?#", end) - end);
  }
  return {.name = std::move(name), .value = std::move(value), .domain = host, .path = path};
}

std::string seekScript(std::int64_t seconds) {
  return fmt::format("var videos = document.querySelector('video'); if (videos) {{ videos.currentTime = {}; }}", seconds);
}

const char* const kPositionChannel = "PositionChannel";

// Media events do not bubble: they are caught on their way down, for whichever video the page
// has or adds later. A video whose source has not loaded fires none when it is moved: the page
// also looks twice a second.
const char* const kPositionReportScript = R"JS((function () {
  var reported = null;
  function report() {
    var videos = document.querySelector('video');
    var time = videos ? videos.currentTime : 0;
    if (reported !== null && Math.floor(time) === Math.floor(reported)) return;
    reported = time;
    PositionChannel.postMessage(String(time));
  }
  ['timeupdate', 'seeking', 'seeked', 'loadedmetadata', 'emptied'].forEach(function (name) {
    document.addEventListener(name, report, true);
  });
  document.addEventListener('DOMContentLoaded', report);
  setInterval(report, 500);
})();)JS";

std::string positionText(const std::optional<std::string>& answer) {
  if (!answer) return "";
  if (auto seconds = truncatedDecimal(*answer)) return std::to_string(*seconds);
  return *answer;
}

std::optional<PositionReport> positionReport(const std::string& position) {
  const std::string text = trimmed(position);
  if (auto whole = wholeNumber(text)) return PositionReport{*whole, text};
  if (auto truncated = truncatedDecimal(text)) return PositionReport{*truncated, std::to_string(*truncated)};
  return std::nullopt;
}

std::int64_t wholeSecondsOr0(const std::string& text) { return wholeNumber(trimmed(text)).value_or(0); }

}  // namespace app
