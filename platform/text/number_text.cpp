/*
 * Converts between text and numbers independently of the process locale. Reading trims white
 * space, takes off one sign, checks the rest in full and applies the sign at the end; text left
 * over makes the whole reading fail. Writing picks fixed or scientific notation by magnitude and
 * then adjusts the library's digits to the wanted form.
 */
#include "platform/text/number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

#include <fmt/format.h>

#include "platform/text/format_error.h"
#include "platform/text/unicode_text.h"

namespace platform {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// digits [. digits] | . digits, then [e [sign] digits]; the whole text.
bool isDecimalLiteral(std::string_view text) {
  std::size_t at = 0;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." alone
  // fails.
  std::size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return at == text.size();
}

}  // namespace

std::optional<double> tryParseDouble(std::string_view text) {
  text = trimWhiteSpace(text);
  // Compared before the sign is taken off, so "-NaN" is refused.
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  // strtod by itself would also take hexadecimal, "inf" or a number followed by other text; this
  // check keeps those out. It accepts no sign either, so "+-5" fails.
  if (!isDecimalLiteral(text)) return std::nullopt;
  // strtod rounds correctly and saturates out-of-range values; the C locale keeps the decimal
  // point whatever locale the process runs in.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string literal(text);
  const double value = strtod_l(literal.c_str(), nullptr, cLocale);
  return negative ? -value : value;
}

std::optional<std::int64_t> tryParseInt(std::string_view text) {
  text = trimWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The sign comes before the prefix: "-0x10" reads as -16. A bare "0x" stays decimal and fails at
  // the "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  // Reading into an unsigned type leaves room for the magnitude of the smallest value and refuses
  // a second sign.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    // The negative range reaches one further: 9223372036854775808 fits only with a minus, and is
    // returned as the minimum because it cannot be negated from a positive int64.
    if (magnitude > maxPositive + 1) return std::nullopt;
    return magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > maxPositive) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

std::int64_t parseInt(std::string_view text) {
  if (auto value = tryParseInt(text)) return *value;
  throw FormatError(fmt::format("Invalid whole number: \"{}\"", text));
}

std::string doubleToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  const double magnitude = std::fabs(value);
  // Zero is tested separately because it lies below the 1e-6 bound yet is written in fixed form,
  // as "0.0" or "-0.0".
  if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
  }
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  std::string text(buffer, end);
  // "1.5e-07" is written "1.5e-7".
  const auto e = text.find('e');
  // Skips the "e" and the sign that to_chars always writes; the loop then leaves at least one
  // exponent digit.
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

}  // namespace platform
