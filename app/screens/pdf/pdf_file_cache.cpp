/*
 * Keeps one local file per link: a hit returns its path at once, a miss downloads the body, writes
 * it beside the target and renames it into place. fileFor() is the one source of names, so
 * fetching and removing agree on the file.
 */
#include "app/screens/pdf/pdf_file_cache.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/http/http_client.h"
#include "platform/paths/app_paths.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Named by a hash of the link, so a link can never name a path of its own.
fs::path fileFor(const std::string& link) {
  return platform::paths::cacheDir() / "documents" / (std::to_string(std::hash<std::string>{}(link)) + ".pdf");
}

}  // namespace

PdfFileCache& PdfFileCache::instance() {
  static PdfFileCache cache;
  return cache;
}

engine::Future<std::string> PdfFileCache::getSingleFile(std::string link, std::map<std::string, std::string> headers) {
  const fs::path target = fileFor(link);
  if (fs::exists(target)) co_return target.string();
  platform::HttpRequest request;
  request.url = link;
  for (auto& [name, value] : headers) request.headers.emplace_back(name, value);
  // 512 << 20 is 536,870,912 bytes, or 512 MiB.
  request.limits = platform::HttpLimits{.maxBodyBytes = 512ull << 20};
  auto response = co_await platform::HttpClient::shared().send(std::move(request));
  if (response.status != 200) throw std::runtime_error("The document could not be loaded");
  fs::create_directories(target.parent_path());
  // Written under another name first, so the exists() test above cannot take a half-written file
  // for a cached one. The inner block closes the stream before the rename.
  const fs::path partial = target.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
    if (!out.flush()) throw std::runtime_error("The document could not be stored");
  }
  fs::rename(partial, target);
  co_return target.string();
}

void PdfFileCache::removeFile(const std::string& link) {
  // With an error_code, remove() reports trouble there instead of throwing, so a link that was not
  // cached does no harm.
  std::error_code ignored;
  fs::remove(fileFor(link), ignored);
}

}  // namespace app
