#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Number texts as the script languages read and write them.

// A real number literal with optional sign, fraction and exponent, or "NaN", "Infinity" and
// "-Infinity"; surrounding white space is ignored. Empty for anything else.
std::optional<double> tryParseDouble(std::string_view text);

// A whole number in decimal or, after "0x", hexadecimal, with an optional sign and surrounding
// white space; empty when it is not one or does not fit 64 bits.
std::optional<std::int64_t> tryParseInt(std::string_view text);
// Like tryParseInt; throws FormatError naming the text.
std::int64_t parseInt(std::string_view text);

// The shortest text that reads back as the same value, always with a fraction or an exponent:
// 1500.0, 0.1, 1e+21, 1.5e-7, NaN, Infinity.
std::string doubleToString(double value);

}  // namespace platform
