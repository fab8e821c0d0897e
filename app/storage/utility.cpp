/*
 * Turns version texts into comparable integers and 1-based indexes into column letters, without
 * keeping any state.
 */
#include "app/storage/utility.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace app::storage {

std::int64_t Utility::versionCodeAsInt(std::string_view version) {
  std::string digits;
  digits.reserve(version.size());
  for (char c : version)
    if (c != '.') digits.push_back(c);
  std::int64_t code = 0;
  // Tested before parsing because from_chars would accept a leading minus: "-5" must give 0, not
  // -5.
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!allDigits) return 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  // A number too large for 64 bits sets the error and gives 0 as well.
  return error == std::errc() && end == digits.data() + digits.size() ? code : 0;
}

std::string Utility::indexToLetters(std::int64_t index) {
  if (index < 1)
    throw std::out_of_range("RangeError (index): Invalid value: Not greater than or equal to 1: " + std::to_string(index));
  std::string letters;
  // There is no zero digit, hence the minus one in both steps. For 28, 27 % 26 = 1 gives 'B' and
  // 27 / 26 leaves 1, which gives 'A'; the reversal turns "BA" into "AB".
  for (std::int64_t rest = index; rest > 0; rest = (rest - 1) / 26)
    letters.push_back(static_cast<char>('A' + (rest - 1) % 26));
  std::reverse(letters.begin(), letters.end());
  return letters;
}

}  // namespace app::storage
