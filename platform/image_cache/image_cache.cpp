#include "platform/image_cache/image_cache.h"

#include <map>
#include <vector>

#include "engine/core/event_loop.h"
#include "engine/core/worker_pool.h"
#include "platform/http/http_client.h"
#include "platform/image_cache/cache_store.h"
#include "platform/paths/app_paths.h"

namespace platform {

using image_cache::CacheEntry;
namespace store = image_cache::store;

struct ImageCache::Impl {
  ImageCacheOptions options;
  HttpClient& http;
  std::map<std::string, CacheEntry> entries;
  std::uint64_t total = 0;
  int fetches = 0;
  // Loads under way, by address: everyone who asked meanwhile.
  std::map<std::string, std::vector<engine::Completer<std::string>>> waiting;

  const std::filesystem::path& dir() const { return options.directory; }

  void remember(CacheEntry entry) {
    forget(entry.key);
    total += entry.size;
    entries[entry.key] = std::move(entry);
  }

  void forget(const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end()) return;
    total -= it->second.size;
    entries.erase(it);
  }

  // Drops least recently used pictures until the folder fits, never the one just stored.
  // Removal is quick and runs here, so a later write of the same key cannot be overtaken.
  void evictFor(const std::string& kept) {
    while (total > options.maxBytes && entries.size() > 1) {
      auto oldest = entries.end();
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->first != kept && (oldest == entries.end() || it->second.lastUsed < oldest->second.lastUsed)) oldest = it;
      if (oldest == entries.end()) return;
      const std::string key = oldest->first;
      forget(key);
      store::remove(dir(), key);
    }
  }
};

namespace {

using Impl = ImageCache::Impl;

// The copy on disk, marked as used now. The mark is written in the same job as the read, so
// no disk work of a load outlives it.
engine::Future<std::optional<std::string>> readStored(std::shared_ptr<Impl> impl, CacheEntry entry) {
  entry.lastUsed = engine::EventLoop::current().wallNow();
  auto reading = engine::runOnWorker([dir = impl->dir(), entry] {
    auto bytes = store::readBytes(dir, entry);
    if (bytes) store::writeEntry(dir, entry);
    return bytes;
  });
  auto bytes = co_await std::move(reading);
  if (!bytes) {
    // Deleted behind our back (the cache folder may be cleared at any time).
    impl->forget(entry.key);
    co_return std::nullopt;
  }
  if (auto it = impl->entries.find(entry.key); it != impl->entries.end()) it->second.lastUsed = entry.lastUsed;
  co_return bytes;
}

engine::Future<std::string> fetchAndStore(std::shared_ptr<Impl> impl, std::string key, std::string url, HttpHeaders headers) {
  ++impl->fetches;
  HttpRequest request{.url = url, .headers = std::move(headers), .timeouts = impl->options.timeouts};
  auto sent = impl->http.send(std::move(request));
  HttpResponse response = co_await std::move(sent);
  const engine::WallTime now = engine::EventLoop::current().wallNow();
  CacheEntry entry{.key = key, .url = url, .fetchedAt = now, .lastUsed = now, .size = response.body.size()};
  // A picture larger than the whole cache is shown but not kept.
  if (entry.size > impl->options.maxBytes) co_return std::move(response.body);
  auto shared = std::make_shared<const std::string>(std::move(response.body));
  auto writing = engine::runOnWorker([dir = impl->dir(), entry, shared] {
    // The folder may have been cleared since; a picture that cannot be kept is still shown.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    try {
      store::write(dir, entry, *shared);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  });
  if (!co_await std::move(writing)) co_return *shared;
  impl->remember(entry);
  impl->evictFor(key);
  co_return *shared;
}

engine::Future<std::string> resolve(std::shared_ptr<Impl> impl, std::string key, std::string url, HttpHeaders headers) {
  std::optional<CacheEntry> known;
  if (auto it = impl->entries.find(key); it != impl->entries.end() && it->second.url == url) known = it->second;
  const engine::WallTime now = engine::EventLoop::current().wallNow();
  if (known && now - known->fetchedAt < impl->options.staleAfter) {
    auto stored = co_await readStored(impl, *known);
    if (stored) co_return std::move(*stored);
    known.reset();
  }
  std::exception_ptr failure;
  try {
    auto fetched = fetchAndStore(impl, key, url, std::move(headers));
    co_return co_await std::move(fetched);
  } catch (...) {
    failure = std::current_exception();
  }
  // An old picture beats none when the server or the network is down.
  if (known) {
    auto stale = co_await readStored(impl, *known);
    if (stale) co_return std::move(*stale);
  }
  std::rethrow_exception(failure);
}

}  // namespace

ImageCache::ImageCache(ImageCacheOptions options, HttpClient* http)
    : impl_(std::make_shared<Impl>(Impl{.options = std::move(options), .http = http ? *http : HttpClient::shared()})) {
  if (impl_->options.directory.empty()) impl_->options.directory = paths::cacheDir() / "images";
  std::filesystem::create_directories(impl_->options.directory);
  for (auto& entry : store::scan(impl_->options.directory)) impl_->remember(std::move(entry));
  // A smaller cap than last run's takes effect at once.
  if (!impl_->entries.empty()) impl_->evictFor({});
}

ImageCache::~ImageCache() = default;

ImageCache& ImageCache::shared() {
  static ImageCache cache;
  return cache;
}

engine::Future<std::string> ImageCache::load(std::string url, HttpHeaders headers) {
  engine::Completer<std::string> completer;
  auto& queue = impl_->waiting[url];
  queue.push_back(completer);
  if (queue.size() == 1) {
    auto handOut = [impl = impl_, url](auto&& finish) {
      auto waiters = std::move(impl->waiting[url]);
      impl->waiting.erase(url);
      for (auto& waiter : waiters) finish(waiter);
    };
    resolve(impl_, store::keyFor(url), url, std::move(headers))
        .then([handOut](std::string bytes) { handOut([&](auto& waiter) { waiter.complete(bytes); }); },
              [handOut](std::exception_ptr error) { handOut([&](auto& waiter) { waiter.completeError(error); }); });
  }
  return completer.future();
}

std::uint64_t ImageCache::bytesStored() const { return impl_->total; }
std::size_t ImageCache::entriesStored() const { return impl_->entries.size(); }
int ImageCache::fetchesSent() const { return impl_->fetches; }

}  // namespace platform
