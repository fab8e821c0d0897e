/*
 * Masks secret values in log text and, in debug builds, writes the masked line to a replaceable
 * sink. dLog passes its message through maskSecrets, which copies the text along, looks for words
 * followed by a colon or an equals sign, and asks namesSecret whether the value must go. The sink
 * is one shared function object that setLogSink replaces and dLog reads.
 */
#include "app/helpers/logging.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace app {

namespace {

bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// Matches anywhere inside the key and ignores case, so ios_token and X-Recaptcha-Token both count
// through "token".
bool namesSecret(std::string_view key) {
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // "aadhar": the address of a student's identity-card picture.
  static constexpr std::array<std::string_view, 10> words = {
      "password", "passwd", "otp", "token", "authorization", "auth-key", "secret", "apikey", "api_key", "aadhar"};
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The end of a value that starts at `pos`: its closing quote, or the next separator of the
// shapes we log (map, JSON, query, one line).
std::size_t valueEnd(std::string_view text, std::size_t pos) {
  if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
    const char quote = text[pos];
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
      if (text[i] == '\\') {
        // Skips the escaped character, so an escaped quote does not end the value early.
        ++i;
      } else if (text[i] == quote) {
        return i + 1;
      }
    }
    // A quote that never closes takes everything to the end of the text with it.
    return text.size();
  }
  const auto end = text.find_first_of(",}]&;\r\n", pos);
  return end == std::string_view::npos ? text.size() : end;
}

LogSink& sink() {
  static LogSink current;
  return current;
}

}  // namespace

std::string maskSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isKeyChar(text[i]) || (i > 0 && isKeyChar(text[i - 1]))) {
      out += text[i++];
      continue;
    }
    std::size_t keyEnd = i;
    while (keyEnd < text.size() && isKeyChar(text[keyEnd])) ++keyEnd;
    const std::string_view key = text.substr(i, keyEnd - i);
    std::size_t j = keyEnd;
    if (j < text.size() && (text[j] == '"' || text[j] == '\'')) ++j;
    while (j < text.size() && isSpace(text[j])) ++j;
    const bool separated = j < text.size() && (text[j] == ':' || text[j] == '=');
    if (!separated || !namesSecret(key)) {
      out.append(key);
      i = keyEnd;
      continue;
    }
    ++j;
    while (j < text.size() && isSpace(text[j])) ++j;
    out.append(text.substr(i, j - i));
    // In otp=1234&user=7 the value runs from 4 up to 8, which gives otp=***&user=7.
    const std::size_t end = valueEnd(text, j);
    // An empty value adds no mask; a quoted one loses its quotes too.
    if (end > j) out += "***";
    i = end;
  }
  return out;
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

#ifndef NDEBUG
void dLog(std::string_view message) {
  const std::string line = maskSecrets(message);
  if (sink())
    sink()(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}
#endif

}  // namespace app
