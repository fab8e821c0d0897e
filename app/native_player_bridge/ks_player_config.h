#pragma once

#include <optional>
#include <string>

namespace app {

// The configuration of one native player, made by the player screen.
struct KsPlayerConfig {
  std::string videoUrl;  // the stream address, or the local path of a downloaded file
  bool isDownloaded = false;
  std::optional<std::string> title{};
  std::optional<std::string> watermark{};
  std::optional<std::string> referer{};
  // Seconds between two moves of the native watermark (the native view is always sent 2.5).
  double delay = 2.5;
};

}  // namespace app
