/*
 * Wraps PCRE2 so that patterns behave like those of the script languages. The constructor compiles
 * the pattern and reads its group names once into a shared Code, which matching afterwards only
 * reads. Searches go through matchAt, which copies the captures out of the engine's match data;
 * fullMatch asks the engine directly. Replacement is built on allMatches, which collects the
 * matches before any text is replaced.
 */
#include "platform/text/regex.h"

// Must come before pcre2.h, where it makes the plain pcre2_ names stand for the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

namespace platform {

namespace {

using NameTable = std::vector<std::pair<std::string, int>>;

std::string errorText(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return fmt::format("error {}", code);
  return reinterpret_cast<const char*>(buffer);
}

// Length of the UTF-8 character that starts at `at` (1 for a stray byte), so that stepping over
// an empty match never splits a character.
std::size_t characterLength(std::string_view text, std::size_t at) {
  // The lead byte tells the intended length, but only continuation bytes really present are
  // counted: E2 82 followed by "a" gives 2, not 3.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  std::size_t end = at + 1;
  while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

}  // namespace

// Owns the compiled pattern; names stays null when the pattern has no named groups.
struct Regex::Code {
  std::string pattern;
  pcre2_code* code = nullptr;
  std::shared_ptr<const NameTable> names;

  // Also runs when compiling failed and code is still null, which pcre2_code_free accepts.
  ~Code() { pcre2_code_free(code); }
};

// Looks the name up for its number, then reads the group by it; a known group that took no part
// comes back as an empty optional rather than an exception.
const std::optional<std::string>& RegexMatch::namedGroup(std::string_view name) const {
  if (names_) {
    for (const auto& [groupName, index] : *names_)
      if (groupName == name) return groups_.at(static_cast<std::size_t>(index));
  }
  throw std::out_of_range(fmt::format("no group named '{}'", name));
}

Regex::Regex(std::string_view pattern, RegexOptions options) {
  auto code = std::make_shared<Code>();
  code->pattern = std::string(pattern);

  // Without PCRE2_UCP, \w, \d and \b stay ASCII although the text is UTF-8.
  // PCRE2_MATCH_INVALID_UTF lets malformed text be searched instead of failing with an error.
  uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY |
                   PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS;
  if (!options.caseSensitive) flags |= PCRE2_CASELESS;
  if (options.multiLine) flags |= PCRE2_MULTILINE;
  if (options.dotAll) flags |= PCRE2_DOTALL;

  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  // Line terminators of the script languages, as far as "." and "$" are concerned.
  pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
  // \u{1F600} as well as \u00e9.
  pcre2_set_compile_extra_options(context, PCRE2_EXTRA_ALT_BSUX);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(code->pattern.data()), code->pattern.size(), flags,
                             &error, &errorOffset, context);
  // Freed before the result is checked, so the throw below does not leak it.
  pcre2_compile_context_free(context);
  if (!code->code) {
    throw RegexError(fmt::format("Invalid regular expression /{}/ at offset {}: {}", code->pattern, errorOffset,
                                 errorText(error)),
                     errorOffset);
  }

  uint32_t nameCount = 0;
  pcre2_pattern_info(code->code, PCRE2_INFO_NAMECOUNT, &nameCount);
  if (nameCount > 0) {
    uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code->code, PCRE2_INFO_NAMETABLE, &table);
    auto names = std::make_shared<NameTable>();
    for (uint32_t i = 0; i < nameCount; ++i) {
      PCRE2_SPTR entry = table + i * entrySize;
      // Each table entry holds the group number in two bytes, high byte first, then the
      // zero-terminated name: bytes 0 and 3 before "year" mean group 3.
      const int index = (entry[0] << 8) | entry[1];
      names->emplace_back(reinterpret_cast<const char*>(entry + 2), index);
    }
    code->names = std::move(names);
  }
  code_ = std::move(code);
}

const std::string& Regex::pattern() const { return code_->pattern; }

std::optional<RegexMatch> Regex::matchAt(std::string_view text, std::size_t start, bool anchored) const {
  // A start equal to the size is allowed, since an empty match can still lie at the end.
  if (start > text.size()) return std::nullopt;
  MatchData data(pcre2_match_data_create_from_pattern(code_->code, nullptr));
  // The whole text is passed along with the start, so that look-behind and "^" see what comes
  // before it.
  const int result = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start,
                                 anchored ? PCRE2_ANCHORED : 0, data.get(), nullptr);
  if (result < 0) {
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    throw std::runtime_error(fmt::format("matching /{}/ failed: {}", code_->pattern, errorText(result)));
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  uint32_t captureCount = 0;
  pcre2_pattern_info(code_->code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
  // Sized by the pattern, not by the match, so group() throws only for numbers the pattern lacks.
  // With (a)|(b), "a" gives result 2 and leaves group 2 out; "b" gives 3 with group 1 unset.
  std::vector<std::optional<std::string>> groups(captureCount + 1);
  for (uint32_t i = 0; i <= captureCount; ++i) {
    // Groups beyond the returned count took no part in the match.
    if (static_cast<int>(i) >= result || ovector[2 * i] == PCRE2_UNSET) continue;
    groups[i] = std::string(text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]));
  }
  return RegexMatch(ovector[0], ovector[1], std::move(groups), code_->names);
}

bool Regex::hasMatch(std::string_view text) const { return firstMatch(text).has_value(); }

std::optional<RegexMatch> Regex::firstMatch(std::string_view text, std::size_t start) const {
  return matchAt(text, start, false);
}

std::optional<RegexMatch> Regex::matchAsPrefix(std::string_view text, std::size_t start) const {
  return matchAt(text, start, true);
}

// With a|ab over "ab", firstMatch finds "a", but this tries on and succeeds. Any negative result,
// engine errors included, reads as false, whereas matchAt throws.
bool Regex::fullMatch(std::string_view text) const {
  // End-anchoring inside the engine lets it try the longer alternatives that reach the end.
  MatchData data(pcre2_match_data_create_from_pattern(code_->code, nullptr));
  return pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                     PCRE2_ANCHORED | PCRE2_ENDANCHORED, data.get(), nullptr) >= 0;
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const {
  std::vector<RegexMatch> matches;
  std::size_t position = 0;
  while (position <= text.size()) {
    auto match = matchAt(text, position, false);
    if (!match) break;
    position = match->end();
    // An empty match would be found again at the same place forever, so the search moves on by a
    // character. For x* over "axb" the matches are empty at 0, "x" at 1, empty at 2 and empty at
    // 3, where the loop ends.
    if (match->start() == match->end()) {
      if (position >= text.size()) {
        matches.push_back(std::move(*match));
        break;
      }
      position += characterLength(text, position);
    }
    matches.push_back(std::move(*match));
  }
  return matches;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const {
  return replaceAllMapped(text, [&](const RegexMatch&) { return std::string(replacement); });
}

std::string Regex::replaceAllMapped(std::string_view text,
                                    const std::function<std::string(const RegexMatch&)>& replace) const {
  std::string result;
  // End of the last match handled; the text between it and the next match is copied unchanged, and
  // so is the tail after the loop.
  std::size_t copied = 0;
  for (const auto& match : allMatches(text)) {
    result.append(text.substr(copied, match.start() - copied));
    result += replace(match);
    copied = match.end();
  }
  result.append(text.substr(copied));
  return result;
}

}  // namespace platform
