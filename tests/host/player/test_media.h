#pragma once

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace host::player::testing {

// A few seconds of test pattern and tone, made with the ffmpeg command the first time any test
// program of this build needs it, then shared by every test process.
struct TestMedia {
  static constexpr double kDuration = 3.0;
  static constexpr int kFrames = 75;  // 25 frames per second
  static constexpr double kFrameLength = 0.04;

  std::filesystem::path dir;
  std::filesystem::path mp4() const { return dir / "clip.mp4"; }
  std::filesystem::path ts() const { return dir / "clip.ts"; }
  std::filesystem::path hlsMaster() const { return dir / "master.m3u8"; }
  std::filesystem::path truncatedMp4() const { return dir / "truncated.mp4"; }
  std::filesystem::path notMedia() const { return dir / "notes.txt"; }

  static const TestMedia& get();
};

// Serves the media folder over loopback HTTP and refuses every request without the expected
// Referer header. "/stall/..." never answers until the server goes (a dead peer).
class MediaServer {
 public:
  static constexpr const char* kReferer = "https://brightfen.test/course/7";

  explicit MediaServer(const std::filesystem::path& dir);
  ~MediaServer();

  std::string url(const std::string& path) const;
  int refused() const;
  // Blocks until a request reached "/stall/...".
  bool waitForStalledRequest();

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int refused_ = 0;
  bool stalled_ = false;
  bool closing_ = false;
};

}  // namespace host::player::testing
