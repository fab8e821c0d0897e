/*
 * Guards recursive JSON handling by counting open brackets in a single pass without recursion, so
 * that measuring deep text cannot itself exhaust the stack.
 */
#include "platform/text/json_depth.h"

namespace platform {

bool jsonNestsWithin(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escaped character is skipped, so \" does not end the string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > limit) return false;
        break;
      case ']':
      case '}':
        // Stray closing brackets leave the unsigned depth at zero instead of wrapping it round.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}

JsonTooDeep::JsonTooDeep(const std::string& what) : std::runtime_error(what) {}

void requireJsonDepth(std::string_view text, const std::string& what) {
  if (!jsonNestsWithin(text))
    throw JsonTooDeep(what + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

}  // namespace platform
