#pragma once

#include <string_view>

#include "host/player/player_options.h"

namespace host::player {

// The component's console lines (stderr), filtered by the player's log level.
class Console {
 public:
  explicit Console(LogLevel level = LogLevel::warning) : level_(level) {}
  void line(LogLevel level, std::string_view text) const;
  void error(std::string_view text) const { line(LogLevel::error, text); }
  void info(std::string_view text) const { line(LogLevel::info, text); }
  void debug(std::string_view text) const { line(LogLevel::debug, text); }

 private:
  LogLevel level_;
};

// An address fit for a console line: query and fragment (tokens, signatures) cut off.
std::string_view loggable(std::string_view url);

}  // namespace host::player
