/*
 * Small text functions for display: changing case by whole characters, replacing tags and symbols,
 * detecting markup and naming columns by letters.
 */
#include "app/helpers/text_helpers.h"

#include <array>

#include "platform/text/regex.h"
#include "platform/text/unicode_text.h"

namespace app::UIHelper {

std::string getNameFirsrLater(std::optional<std::string_view> text) {
  if (!text || text->empty()) return "";
  return platform::toUpperText(platform::firstCharacter(*text));
}

std::string capitalizeEachWord(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    // Without a further blank the word ends with the text, which also ends the loop. Blanks in a
    // row give empty words between them, so their number is kept.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    const std::string_view first = platform::firstCharacter(word);
    result += platform::toUpperText(first);
    // The rest starts after the size of the first character, which may be more than one byte.
    result += platform::toLowerText(word.substr(first.size()));
    if (end == text.size()) break;
    result += ' ';
    start = end + 1;
  }
  return result;
}

std::string removeBrTag(std::string_view text) {
  std::string result;
  std::size_t start = 0;
  // Goes on 4 bytes after each find, the length of "<br>"; what follows the last one is appended
  // after the loop.
  for (std::size_t at; (at = text.find("<br>", start)) != std::string_view::npos; start = at + 4) {
    result.append(text.substr(start, at - start));
    result += '\n';
  }
  result.append(text.substr(start));
  return result;
}

std::string replaceSpecialCharacters(std::string_view text) {
  // Static, so the pattern is compiled on the first call and then reused.
  static const platform::Regex special("[^a-zA-Z0-9]");
  return special.replaceAll(text, " ");
}

bool isHTML(std::string_view text) {
  static const platform::Regex tag("<[^>]*>");
  return tag.hasMatch(text);
}

bool containsMathTag(std::string_view html) {
  using platform::Regex;
  // One match is enough. For dollars it takes just two of them with something other than a dollar
  // in between.
  static const std::array<Regex, 6> patterns = {
      Regex(R"(<\s*(math|math-tex)\b)", {.caseSensitive = false}),
      Regex(R"(class\s*=\s*["\'][^"\']*\bmath(?:-tex)?\b[^"\']*["\'])", {.caseSensitive = false}),
      Regex(R"(\\\((.*?)\\\))", {.dotAll = true}),
      Regex(R"(\\\[(.*?)\\\])", {.dotAll = true}),
      Regex(R"(\${1,2}[^$]+\${1,2})", {.dotAll = true}),
      Regex(R"(data-latex\s*=\s*["\']([^"\']+)["\'])", {.caseSensitive = false}),
  };
  for (const auto& pattern : patterns)
    if (pattern.hasMatch(html)) return true;
  return false;
}

std::string getAlphabetFromNumber(std::int64_t number) {
  std::string letters;
  // Letters come from the right, and the 1 is subtracted because there is no zero letter. For 28,
  // 27 % 26 = 1 gives B and 27 / 26 = 1 is left, which gives A in front: "AB".
  while (number >= 1) {
    letters.insert(letters.begin(), static_cast<char>('A' + (number - 1) % 26));
    number = (number - 1) / 26;
  }
  return letters;
}

}  // namespace app::UIHelper
