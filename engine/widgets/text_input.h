#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/change_notifier.h"

namespace engine {

// The text of a field, shared between the field and the code that reads or sets it.
class TextEditingController : public ChangeNotifier {
 public:
  explicit TextEditingController(std::string text = {}) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void setText(std::string text);
  void clear() { setText({}); }

 private:
  std::string text_;
};

// Turns what the user typed into what the field keeps: (old text, typed text) -> new text.
using TextInputFormatter = std::function<std::string(const std::string& oldText, const std::string& newText)>;

namespace TextInputFormatters {
// Keeps only the characters for which `allowed` holds (ASCII test on each byte; other bytes of
// UTF-8 text are kept only when `keepNonAscii`).
TextInputFormatter allow(std::function<bool(char)> allowed, bool keepNonAscii = false);
TextInputFormatter deny(std::function<bool(char)> denied);
TextInputFormatter digitsOnly();
// At most `maxLength` characters (code points); longer input is cut.
TextInputFormatter lengthLimiting(std::size_t maxLength);
TextInputFormatter upperCase();
}  // namespace TextInputFormatters

// The number of characters (UTF-8 code points) of `text`.
std::size_t utf8Length(const std::string& text);
// The first `count` code points of `text`.
std::string utf8Prefix(const std::string& text, std::size_t count);

enum class TextInputType { text, multiline, number, decimal, signedDecimal, phone, emailAddress, url, name, streetAddress, visiblePassword };
enum class TextInputAction { done, next, search, send, go, newline };
enum class TextCapitalization { none, words, sentences, characters };

}  // namespace engine
