#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/encodable_value.h"

namespace host {

// What a native video view reads from its creation parameters, with the view's defaults for
// every key that is absent or not text.
struct KSPlayerCreationParams {
  std::optional<std::string> videoUrl{};
  bool isDownloaded = false;
  std::optional<std::string> name{};           // "title"
  std::optional<std::string> watermarkText{};  // "watermark"
  std::string referer{};
  double delay = 2.0;  // seconds between two watermark jumps

  bool operator==(const KSPlayerCreationParams&) const = default;
};

// Reads the six keys field by field; arguments that are not a map keep every default.
KSPlayerCreationParams readCreationParams(const engine::EncodableValue& arguments);

// The whole text as a decimal number in the C locale: no blanks, no trailing characters.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace host
