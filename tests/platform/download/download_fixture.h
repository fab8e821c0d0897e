/*
 * Gives the download tests a running devserver, a temporary folder and a DownloadQueue that is
 * built on first use. Tests enqueue through the helpers, which turn the fake loop until a future
 * is ready or a wanted report has come in. Reports from the queue's progress stream gather in
 * events_, and the waiting helpers look there for a task's newest one. Dropping queue_ and calling
 * queue() again opens a new queue on the same task table, which is how a restart is played.
 */
#pragma once

#include <gtest/gtest.h>
#include <nettle/sha2.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/dev_server.h"
#include "devserver/generated_files.h"
#include "engine/core/fake_event_loop.h"
#include "platform/download/download_queue.h"

namespace platform::testing {

inline std::string sha256Of(const std::string& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // The high four bits come first: byte 0x2b becomes "2b".
  for (std::uint8_t byte : digest) (hex += kHex[byte >> 4]) += kHex[byte & 0xF];
  return hex;
}

// The SHA-256 of what the devserver serves as /files/generated/<size>.bin.
inline std::string generatedSha256(std::uint64_t size) { return sha256Of(devserver::generatedBytes(0, 0, size)); }

// A devserver, a private folder for the files and the task table, and the fake loop.
class DownloadFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.start();
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-download-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs the mutable buffer of a
    // named string.
    root_ = ::mkdtemp(pattern.data());
    dir_ = root_ / "files";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The queue goes first, while its server and folder still exist.
    queue_.reset();
    server_.stop();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string url(const std::string& path) const { return server_.rootUrl() + path; }
  std::filesystem::path storeFile() const { return root_ / "downloads.db"; }

  // The tuning counts only when this call builds the queue; while one exists, the argument is
  // ignored.
  DownloadQueue& queue(DownloadTuning tuning = quick()) {
    if (!queue_) {
      queue_ = std::make_unique<DownloadQueue>(DownloadQueueOptions{.store = storeFile(), .tuning = tuning});
      // A rebuilt queue gets a new subscription, but events_ keeps the reports of the one before.
      subscription_ = queue_->progress().listen([this](const DownloadProgress& p) { events_.push_back(p); });
    }
    return *queue_;
  }
  static DownloadTuning quick() { return {.attempts = 2, .firstRetryDelay = std::chrono::milliseconds(10)}; }

  template <class T>
  T await(engine::Future<T> future) {
    EXPECT_TRUE(loop_.runUntil([&] { return future.isReady(); }));
    return future.get();
  }
  void await(engine::Future<void> future) {
    EXPECT_TRUE(loop_.runUntil([&] { return future.isReady(); }));
    // Nothing to return, but get() still throws if the operation failed.
    future.get();
  }

  std::string enqueue(const std::string& path, const std::string& name, std::function<void(DownloadRequest&)> adjust = {}) {
    DownloadRequest request{.url = url(path), .headers = {{"Referer", "https://brightfen.test/"}}, .savedDir = dir_, .fileName = name};
    // Runs after the defaults are set, so a test can replace any of them, the URL included.
    if (adjust) adjust(request);
    auto id = await(queue().enqueue(request));
    EXPECT_TRUE(id);
    return id.value_or("");
  }

  // The latest report of a task.
  const DownloadProgress* last(const std::string& id) const {
    // Searches from the newest report back. The pointer leads into events_ and may dangle once
    // another report is appended.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
      if (it->taskId == id) return &*it;
    return nullptr;
  }
  bool waitForStatus(const std::string& id, DownloadTaskStatus status) {
    return loop_.runUntil([&] {
      // Only the newest report counts; a status that another has already followed is not found.
      const auto* p = last(id);
      return p && p->status == status;
    });
  }
  bool waitForBytes(const std::string& id, std::int64_t bytes) {
    return loop_.runUntil([&] {
      const auto* p = last(id);
      return p && p->bytes >= bytes;
    });
  }
  // The files the folder holds, by name.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> rangesAsked(const std::string& path) {
    std::vector<std::string> ranges;
    for (const auto& request : server_.generatedFiles().requests())
      if (request.path == path) ranges.push_back(request.range);
    return ranges;
  }

  engine::FakeEventLoop loop_;
  devserver::DevServer server_;
  std::filesystem::path root_;
  std::filesystem::path dir_;
  std::unique_ptr<DownloadQueue> queue_;
  engine::StreamSubscription subscription_;
  std::vector<DownloadProgress> events_;
};

}  // namespace platform::testing
