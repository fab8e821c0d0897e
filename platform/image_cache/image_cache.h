#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/future.h"
#include "platform/http/http_request.h"

namespace platform {

class HttpClient;

struct ImageCacheOptions {
  // Empty: "images" in the app's cache folder.
  std::filesystem::path directory{};
  // A copy older than this is fetched again; it is still served when that fetch fails.
  std::chrono::milliseconds staleAfter = std::chrono::hours(24 * 30);
  // The folder's total; the least recently used pictures go first.
  std::uint64_t maxBytes = 100ull << 20;
  std::optional<HttpTimeouts> timeouts{};
};

// A disk cache of network pictures, keyed by address. It keeps the bytes as the server sent
// them; decoding (and scaling down) is the UI backend's. Requests for one address that overlap
// share one fetch. Used on the UI thread; the disk work runs on workers.
class ImageCache {
 public:
  explicit ImageCache(ImageCacheOptions options = {}, HttpClient* http = nullptr);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The app's cache, in the user's cache folder.
  static ImageCache& shared();

  // The picture's bytes: a fresh copy from disk, else the network (stored for next time), else
  // a stale copy. Fails with the fetch's error when there is no copy at all.
  engine::Future<std::string> load(std::string url, HttpHeaders headers = {});

  std::uint64_t bytesStored() const;
  std::size_t entriesStored() const;
  // Requests sent so far (a fresh copy or a shared fetch sends none).
  int fetchesSent() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
