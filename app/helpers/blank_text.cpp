/*
 * Trims and tests text against one shared set of blanks, so both functions agree on what is blank.
 */
#include "app/helpers/blank_text.h"

namespace app {

namespace {
constexpr std::string_view kBlanks = " \t\r\n\f\v";
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  // For " ab " the first is 1 and the last 2, giving 2 - 1 + 1 = 2 characters.
  return std::string(text.substr(first, last - first + 1));
}

bool isBlank(std::string_view text) { return text.find_first_not_of(kBlanks) == std::string_view::npos; }

}  // namespace app
