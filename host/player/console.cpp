#include "host/player/console.h"

#include <fmt/core.h>

#include <cstdio>

namespace host::player {

void Console::line(LogLevel level, std::string_view text) const {
  if (static_cast<int>(level) > static_cast<int>(level_)) return;
  // One write per line so that lines of concurrent players do not interleave.
  fmt::print(stderr, "[player] {}\n", text);
}

std::string_view loggable(std::string_view url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace host::player
