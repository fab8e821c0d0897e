#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A pattern that does not compile. The message names the pattern, the offset and the reason.
class RegexError : public std::runtime_error {
 public:
  RegexError(std::string message, std::size_t offset) : std::runtime_error(std::move(message)), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// One match: byte offsets into the searched text and the captured groups (group 0 is the whole
// match; a group that took no part is empty).
class RegexMatch {
 public:
  RegexMatch(std::size_t start, std::size_t end, std::vector<std::optional<std::string>> groups,
             std::shared_ptr<const std::vector<std::pair<std::string, int>>> names)
      : start_(start), end_(end), groups_(std::move(groups)), names_(std::move(names)) {}

  std::size_t start() const { return start_; }
  std::size_t end() const { return end_; }
  const std::string& text() const { return *groups_[0]; }
  // Number of capturing groups (not counting group 0).
  std::size_t groupCount() const { return groups_.size() - 1; }
  // Throws std::out_of_range for a group the pattern does not have.
  const std::optional<std::string>& group(std::size_t index) const { return groups_.at(index); }
  // Throws std::out_of_range for a name the pattern does not have.
  const std::optional<std::string>& namedGroup(std::string_view name) const;

 private:
  std::size_t start_;
  std::size_t end_;
  std::vector<std::optional<std::string>> groups_;
  std::shared_ptr<const std::vector<std::pair<std::string, int>>> names_;
};

struct RegexOptions {
  bool caseSensitive = true;
  bool multiLine = false;  // ^ and $ also at line breaks
  bool dotAll = false;     // . also matches line breaks
};

// A compiled regular expression with the semantics of the script languages' RegExp: UTF-8
// text, ASCII \w \d \b, "$" only at the very end (or at line ends in multi-line mode), "."
// stopping at \n and \r, unset back references matching empty, "[^]" matching any character.
// Offsets are byte offsets. Immutable after construction; copies share the compiled code.
class Regex {
 public:
  // Throws RegexError when the pattern does not compile.
  explicit Regex(std::string_view pattern, RegexOptions options = {});

  const std::string& pattern() const;

  // A match anywhere in the text.
  bool hasMatch(std::string_view text) const;
  // The first match at or after `start`.
  std::optional<RegexMatch> firstMatch(std::string_view text, std::size_t start = 0) const;
  // A match that begins exactly at `start` (it need not reach the end).
  std::optional<RegexMatch> matchAsPrefix(std::string_view text, std::size_t start = 0) const;
  // True when the whole text is one match.
  bool fullMatch(std::string_view text) const;
  // Every non-overlapping match, left to right; after an empty match the search moves on by one
  // character.
  std::vector<RegexMatch> allMatches(std::string_view text) const;
  // Every match replaced by `replacement`, taken literally (no "$1" expansion).
  std::string replaceAll(std::string_view text, std::string_view replacement) const;
  // Every match replaced by what `replace` returns for it.
  std::string replaceAllMapped(std::string_view text,
                               const std::function<std::string(const RegexMatch&)>& replace) const;

 private:
  struct Code;
  std::optional<RegexMatch> matchAt(std::string_view text, std::size_t start, bool anchored) const;

  std::shared_ptr<const Code> code_;
};

}  // namespace platform
