/*
 * Turns the untyped creation arguments into typed parameters, replacing a default only when its
 * key holds usable text.
 */
#include "host/ksplayer/creation_params.h"

#include <charconv>
#include <cmath>

namespace host {

namespace {

// Null means there is no text under the key, so the caller leaves that field at its default.
const std::string* textUnder(const engine::EncodableMap& map, std::string_view key) {
  const engine::EncodableValue* value = map.find(key);
  return value ? value->asString() : nullptr;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  double value = 0;
  // from_chars never skips blanks and ignores the locale.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit: "2.5s" yields 2.5 but leaves end short
  // of the text, so it is refused. Empty text fails with an error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // "inf" and "nan" parse too, but are no number of seconds.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

KSPlayerCreationParams readCreationParams(const engine::EncodableValue& arguments) {
  KSPlayerCreationParams params;
  const engine::EncodableMap* map = arguments.asMap();
  if (!map) return params;
  if (const auto* text = textUnder(*map, "videoUrl")) params.videoUrl = *text;
  // Only the exact text "1" means downloaded; "true" gives false.
  if (const auto* text = textUnder(*map, "isDownloaded")) params.isDownloaded = *text == "1";
  if (const auto* text = textUnder(*map, "title")) params.name = *text;
  if (const auto* text = textUnder(*map, "watermark")) params.watermarkText = *text;
  if (const auto* text = textUnder(*map, "referer")) params.referer = *text;
  if (const auto* text = textUnder(*map, "delay")) {
    // Text that is not a number keeps the 2.0 default.
    if (auto delay = parseDecimal(*text)) params.delay = *delay;
  }
  return params;
}

}  // namespace host
