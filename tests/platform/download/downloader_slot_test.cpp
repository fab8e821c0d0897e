#include <gtest/gtest.h>

#include "engine/core/fake_event_loop.h"
#include "platform/download/downloader.h"
#include "platform/download/fake_downloader.h"

namespace platform {
namespace {

// The host installs its downloader once the window shows; the app may register before that.
TEST(DownloaderSlot, ACallbackRegisteredBeforeTheDownloaderIsInstalledReachesIt) {
  engine::FakeEventLoop loop;
  installDownloader(nullptr);
  std::string heard;
  installedDownloader()->registerCallback([&](const std::string& taskId, int, int) { heard = taskId; });
  auto real = std::make_shared<FakeDownloader>();
  installDownloader(real);
  ASSERT_TRUE(real->hasCallback());
  real->report("task-1", DownloadTaskStatus::running, 50);
  EXPECT_EQ(heard, "task-1");

  // Only once: a downloader installed after it gets nothing of the first's.
  auto next = std::make_shared<FakeDownloader>();
  installDownloader(next);
  EXPECT_FALSE(next->hasCallback());
  installDownloader(nullptr);
}

}  // namespace
}  // namespace platform
