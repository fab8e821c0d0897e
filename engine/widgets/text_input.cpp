/*
 * Stores a field's text and supplies the code point helpers and formatters that edits pass
 * through. The formatters are closures that look only at the typed text and ignore the old one.
 */
#include "engine/widgets/text_input.h"

#include <cctype>

namespace engine {

void TextEditingController::setText(std::string text) {
  // Setting equal text notifies nobody, which also ends the cycle when a listener writes the same
  // text back.
  if (text == text_) return;
  text_ = std::move(text);
  notifyListeners();
}

std::size_t utf8Length(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::string utf8Prefix(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Cuts just before the first byte of the next code point, so none is split: "aéb" with a
      // count of 2 stops at byte 3 and gives "aé".
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

namespace TextInputFormatters {

TextInputFormatter allow(std::function<bool(char)> allowed, bool keepNonAscii) {
  return [allowed = std::move(allowed), keepNonAscii](const std::string&, const std::string& typed) {
    std::string out;
    for (char c : typed) {
      const bool ascii = static_cast<unsigned char>(c) < 0x80;
      if (ascii ? allowed(c) : keepNonAscii) out += c;
    }
    return out;
  };
}

TextInputFormatter deny(std::function<bool(char)> denied) {
  // Bytes outside ASCII are kept without asking `denied`.
  return allow([denied = std::move(denied)](char c) { return !denied(c); }, true);
}

TextInputFormatter digitsOnly() {
  return allow([](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

TextInputFormatter lengthLimiting(std::size_t maxLength) {
  return [maxLength](const std::string&, const std::string& typed) { return utf8Prefix(typed, maxLength); };
}

TextInputFormatter upperCase() {
  return [](const std::string&, const std::string& typed) {
    std::string out = typed;
    // Works byte by byte, and toupper needs the unsigned value because a negative char is out of
    // its range.
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
  };
}

}  // namespace TextInputFormatters

}  // namespace engine
