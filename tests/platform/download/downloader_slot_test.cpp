#include <gtest/gtest.h>

#include "platform/download/downloader.h"

namespace platform {
namespace {

// Hears registrations only.
class RecordingDownloader final : public Downloader {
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
  void registerCallback(Callback callback) override { registered = std::move(callback); }
  engine::Stream<DownloadProgress> progress() override { return controller.stream(); }

  Callback registered;
  engine::StreamController<DownloadProgress> controller = engine::StreamController<DownloadProgress>::broadcast();
};

// The host installs its downloader once the window shows; the app may register before that.
TEST(DownloaderSlot, ACallbackRegisteredBeforeTheDownloaderIsInstalledReachesIt) {
  installDownloader(nullptr);
  std::string heard;
  installedDownloader()->registerCallback([&](const std::string& taskId, int, int) { heard = taskId; });
  auto real = std::make_shared<RecordingDownloader>();
  installDownloader(real);
  ASSERT_TRUE(real->registered);
  real->registered("task-1", 2, 50);
  EXPECT_EQ(heard, "task-1");

  // Only once: a second downloader installed later gets nothing of the first's.
  auto next = std::make_shared<RecordingDownloader>();
  installDownloader(next);
  EXPECT_FALSE(next->registered);
  installDownloader(nullptr);
}

}  // namespace
}  // namespace platform
