/*
 * Handles UTF-8 text character by character without relying on the process locale. decode is the
 * base of trimming, case mapping and length counting: it gives a character and the number of bytes
 * to move on, and always at least one, so the loops over it end even on malformed input. Case
 * mapping sends each decoded character through a function and encodes the result again. The
 * functions that return a view point into the caller's text, which must outlive it.
 */
#include "platform/text/unicode_text.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace platform {

namespace {

// Cannot clash with a decoded value, as four bytes carry at most 21 bits.
constexpr char32_t invalid = 0xFFFFFFFF;

// Decodes one character at `at`; a malformed sequence yields `invalid` and a length of 1.
char32_t decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t need = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    need = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 3;
    value = lead & 0x07;
  } else {
    length = 1;
    return invalid;
  }
  // at + need is the index of the last byte, so a sequence cut off by the end of the text is
  // refused before reading past it.
  if (at + need >= text.size()) {
    length = 1;
    return invalid;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      length = 1;
      return invalid;
    }
    // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  length = need + 1;
  return value;
}

void encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Includes the byte order mark 0xFEFF, so trimming removes one at the start of a text.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

// The C.UTF-8 locale carries Unicode case tables without depending on the process locale.
locale_t unicodeLocale() {
  // Created once and kept for the life of the process. It is null where the system has no such
  // locale; the callers then change ASCII letters only.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Maps one character to exactly one, so "ß" cannot become "SS". The byte length may still change,
// and the reserved size is only a first guess.
template <class Map>
std::string mapCharacters(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 0;
    const char32_t c = decode(text, at, length);
    // Bytes that decode refuses are copied as they stand.
    if (c == invalid)
      out.append(text.substr(at, length));
    else
      encode(map(c), out);
    at += length;
  }
  return out;
}

}  // namespace

std::string_view trimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t length = 0;
    const char32_t c = decode(text, begin, length);
    if (c == invalid || !isWhiteSpace(c)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Going backwards, the start of the last character is found by stepping over continuation
    // bytes to the byte before them.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t length = 0;
    const char32_t c = decode(text, start, length);
    // The length check spares stray bytes: in "a", space, 0x80, the step back lands on the space,
    // whose single byte does not reach the end, so nothing is cut.
    if (c == invalid || start + length != end || !isWhiteSpace(c)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string toUpperText(std::string_view text) {
  const locale_t locale = unicodeLocale();
  return mapCharacters(text, [locale](char32_t c) -> char32_t {
    // ASCII is mapped by hand, so it works even without the locale.
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
  });
}

std::string toLowerText(std::string_view text) {
  const locale_t locale = unicodeLocale();
  return mapCharacters(text, [locale](char32_t c) -> char32_t {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
  });
}

std::string_view firstCharacter(std::string_view text) {
  // decode reads the first byte unconditionally, so empty text must return here.
  if (text.empty()) return text;
  std::size_t length = 0;
  decode(text, 0, length);
  return text.substr(0, length);
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 0;
    const char32_t c = decode(text, at, length);
    // Characters from 0x10000 up take a surrogate pair in UTF-16; each refused byte counts as one
    // unit. "a😀" is five bytes but three units.
    units += (c != invalid && c >= 0x10000) ? 2 : 1;
    at += length;
  }
  return units;
}

}  // namespace platform
