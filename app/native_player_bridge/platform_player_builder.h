#pragma once

#include <optional>
#include <string>

#include "engine/codec/encodable_value.h"

namespace app {

struct PlatformPlayerBuilder {
  // The creation parameters of the native video view, keys in the order the view expects.
  static engine::EncodableMap buildCreationParams(bool isDownloaded, const std::optional<std::string>& referer,
                                                  const std::optional<std::string>& title, const std::string& videoUrl,
                                                  const std::optional<std::string>& watermark);
};

}  // namespace app
