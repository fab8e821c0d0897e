/*
 * Judges a typed answer against the expected text, which may be a range, a list, a number or a
 * word. Both texts are first tried as numbers and the expected one is matched against the two
 * bracketed forms; those results choose the comparison.
 */
#include <string_view>

#include "app/helpers/empty_tests.h"
#include "app/helpers/test_helper.h"
#include "platform/text/number_text.h"
#include "platform/text/regex.h"
#include "platform/text/unicode_text.h"

namespace app {

namespace {

// Accepts unsigned numbers with an optional decimal part and no spaces, such as "((2.5,3))".
const platform::Regex& rangeForm() {
  static const platform::Regex regex(R"(\(\((\d+\.?\d*),(\d+\.?\d*)\)\))");
  return regex;
}

// Items are digits only, so a list holds whole numbers without signs or decimals.
const platform::Regex& listForm() {
  static const platform::Regex regex(R"(\[\[([\d,]+)\]\])");
  return regex;
}

std::string trimmedLower(std::string_view text) { return platform::toLowerText(platform::trimWhiteSpace(text)); }

}  // namespace

bool TestHelper::isCorrectSubjectiveAnswer(const std::string& expected, const std::optional<std::string>& typed) const {
  if (UIHelper::isStringNOE(typed)) return false;
  const auto typedNumber = platform::tryParseDouble(*typed);
  const auto expectedNumber = platform::tryParseDouble(expected);
  const auto range = rangeForm().firstMatch(expected);
  const auto list = listForm().firstMatch(expected);

  if (!typedNumber) {
    // Case and outer spaces are ignored only when the expected text is a plain word; otherwise a
    // non-numeric answer must equal it exactly.
    if (!expectedNumber && !range && !list) return trimmedLower(*typed) == trimmedLower(expected);
    return *typed == expected;
  }
  if (range) {
    const double low = *platform::tryParseDouble(*range->group(1));
    const double high = *platform::tryParseDouble(*range->group(2));
    // Both ends count as right: for "((2.5,3))", 2.5 and 3 pass and 3.01 fails.
    return low <= *typedNumber && *typedNumber <= high;
  }
  if (list) {
    // An empty item ("[[4,,8]]") is a slip of the question's author, not a value: skipping it
    // keeps the student's answer judged (and kept) instead of failing the whole change.
    std::string_view items = *list->group(1);
    while (!items.empty()) {
      const auto comma = items.find(',');
      const auto item = items.substr(0, comma);
      if (auto value = platform::tryParseDouble(item); value && *value == *typedNumber) return true;
      if (comma == std::string_view::npos) break;
      items.remove_prefix(comma + 1);
    }
    return false;
  }
  // Compares values, not spelling, so "5.0" matches "5".
  return expectedNumber && *expectedNumber == *typedNumber;
}

}  // namespace app
