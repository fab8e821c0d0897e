#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/future.h"

namespace engine {

// Where backends get the bytes of network pictures (Image::network). The app installs one over
// its disk cache at start; without one, network pictures fail and show their error view.
// Header-only on purpose: the host program and the app library it loads must share one slot,
// and an inline function's static is one object process-wide.
using NetworkImageLoader =
    std::function<Future<std::string>(std::string url, std::vector<std::pair<std::string, std::string>> headers)>;

inline NetworkImageLoader& networkImageLoaderSlot() {
  static NetworkImageLoader loader;
  return loader;
}

inline void installNetworkImageLoader(NetworkImageLoader loader) { networkImageLoaderSlot() = std::move(loader); }
inline const NetworkImageLoader& networkImageLoader() { return networkImageLoaderSlot(); }

}  // namespace engine
