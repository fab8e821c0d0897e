#include "platform/download/downloader.h"

#include <utility>

namespace platform {

namespace {

class NoDownloader final : public Downloader {
 public:
  engine::Future<std::optional<std::string>> enqueue(DownloadRequest) override {
    return engine::Future<std::optional<std::string>>::ready(std::nullopt);
  }
  engine::Future<std::vector<DownloadTask>> loadTasks() override { return engine::Future<std::vector<DownloadTask>>::ready({}); }
  engine::Future<std::vector<DownloadTask>> loadTasksWithRawQuery(std::string) override {
    return engine::Future<std::vector<DownloadTask>>::ready({});
  }
  engine::Future<void> pause(std::string) override { return engine::Future<void>::ready(); }
  engine::Future<void> resume(std::string) override { return engine::Future<void>::ready(); }
  engine::Future<void> cancel(std::string) override { return engine::Future<void>::ready(); }
  engine::Future<void> remove(std::string, bool) override { return engine::Future<void>::ready(); }
  // Kept for the downloader installed later: the app may register before the host installs it.
  void registerCallback(Callback callback) override { callback_ = std::move(callback); }
  // The exchange leaves the field empty, so a registration is handed over once and a second take
  // yields nothing.
  Callback takeCallback() { return std::exchange(callback_, nullptr); }
  engine::Stream<DownloadProgress> progress() override { return controller_.stream(); }

 private:
  engine::StreamController<DownloadProgress> controller_ = engine::StreamController<DownloadProgress>::broadcast();
  Callback callback_;
};

// Built on the first call, so it works even when other static objects ask for it during start-up.
// The reference lets installDownloader replace what it holds.
std::shared_ptr<Downloader>& slot() {
  static std::shared_ptr<Downloader> downloader = std::make_shared<NoDownloader>();
  return downloader;
}

}  // namespace

void installDownloader(std::shared_ptr<Downloader> downloader) {
  if (!downloader) {
    slot() = std::make_shared<NoDownloader>();
    return;
  }
  if (auto* waiting = dynamic_cast<NoDownloader*>(slot().get()))
    if (auto callback = waiting->takeCallback()) downloader->registerCallback(std::move(callback));
  slot() = std::move(downloader);
}

// Returns a shared copy, so a caller's downloader stays alive even when another is installed
// meanwhile.
std::shared_ptr<Downloader> installedDownloader() { return slot(); }

namespace download_text {

std::string notFound(const std::string& name, int status) {
  return name + " was not found on the server (HTTP " + std::to_string(status) + ").";
}
std::string refused(const std::string& name, int status) {
  return "The server refused to send " + name + " (HTTP " + std::to_string(status) + ").";
}
std::string serverError(const std::string& name, int status) {
  return "The server could not send " + name + " (HTTP " + std::to_string(status) + ").";
}
std::string connectionLost(const std::string& name) { return "The connection was lost while downloading " + name + "."; }
std::string cannotConnect(const std::string& name) { return "Could not reach the server to download " + name + "."; }
std::string certificate(const std::string& name) {
  return "The server's certificate could not be verified, so " + name + " was not downloaded.";
}
std::string diskFull(const std::string& name) { return "Not enough space on the disk to save " + name + "."; }
// The full stop is added here, so `reason` comes without one: "Permission denied" ends as "...:
// Permission denied."
std::string cannotWrite(const std::string& name, const std::string& dir, const std::string& reason) {
  return "Cannot save " + name + " in " + dir + ": " + reason + ".";
}
std::string damaged(const std::string& name) { return "The downloaded " + name + " is damaged; please download it again."; }
std::string redirectRefused(const std::string& name) {
  return "The server sent " + name + " on to an address it may not be fetched from.";
}

}  // namespace download_text

}  // namespace platform
