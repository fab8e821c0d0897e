/*
 * Makes the test clips with ffmpeg and serves them over loopback HTTP. The first call to get() in
 * a process fills the media folder if it lacks its marker file, and later calls return the same
 * object. The server runs on its own thread, and its handlers share the refusal count and the
 * stall flags with the test's thread under one mutex. The constructor returns only once a request
 * has been answered; the destructor frees stalled requests before it stops the server.
 */
#include "tests/host/player/test_media.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace host::player::testing {

namespace fs = std::filesystem;

namespace {

void run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void make(const fs::path& dir) {
  const std::string d = dir.string();
  // A keyframe every 50 frames, with scene cuts ignored, falls every 2 seconds at 25 frames per
  // second. The HLS step below copies the stream and can cut only at keyframes, so 75 frames give
  // segments of 50 and 25.
  run(fmt::format(
      "ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=25:duration={0} -f lavfi -i sine=frequency=440:duration={0} "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac -movflags +faststart '{1}/clip.mp4'",
      TestMedia::kDuration, d));
  run(fmt::format("ffmpeg -v error -y -i '{0}/clip.mp4' -c copy -f hls -hls_time 2 -hls_playlist_type vod "
                  "-hls_segment_filename '{0}/seg%d.ts' '{0}/media.m3u8'",
                  d));
  run(fmt::format("cat '{0}'/seg*.ts > '{0}/clip.ts'", d));
  std::ofstream(dir / "master.m3u8") << "#EXTM3U\n"
                                        "#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=320x240\n"
                                        "media.m3u8\n";
  const auto size = fs::file_size(dir / "clip.mp4");
  fs::copy_file(dir / "clip.mp4", dir / "truncated.mp4");
  // Keeps six tenths of the bytes. Because of faststart the index lies at the front and survives
  // the cut, so only media data is lost.
  fs::resize_file(dir / "truncated.mp4", size * 6 / 10);
  // Written last: get() takes this file as the sign that the folder is complete.
  std::ofstream(dir / "notes.txt") << "This is a text file, not a video.\n";
}

}  // namespace

const TestMedia& TestMedia::get() {
  static const TestMedia media = [] {
    const fs::path dir = BF_PLAYER_MEDIA_DIR;
    if (!fs::exists(dir / "notes.txt")) {
      // Parallel test processes each make their own copy and the first rename wins.
      const fs::path work = dir.string() + fmt::format(".tmp-{}", ::getpid());
      fs::remove_all(work);
      fs::create_directories(work);
      make(work);
      std::error_code error;
      // Renaming onto a folder that already has files fails, so a process that comes second drops
      // its copy and uses the one in place.
      fs::rename(work, dir, error);
      if (error) fs::remove_all(work);
    }
    return TestMedia{dir};
  }();
  return media;
}

MediaServer::MediaServer(const fs::path& dir) {
  server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value("Referer") != kReferer) {
      std::lock_guard lock(mutex_);
      ++refused_;
      response.status = 403;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_.Get("/stall/.*", [this](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    stalled_ = true;
    changed_.notify_all();
    // Holds one worker thread until the destructor sets closing_; wait() releases the mutex
    // meanwhile, so other handlers can still count refusals.
    changed_.wait(lock, [this] { return closing_; });
    response.status = 503;
  });
  server_.set_mount_point("/", dir.string());
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::yield();
  // One answered request: the server's worker threads exist from here on (tests count threads).
  httplib::Client("127.0.0.1", port_).Get("/notes.txt", {{"Referer", kReferer}});
}

MediaServer::~MediaServer() {
  {
    std::lock_guard lock(mutex_);
    // Must be set before the stop and join below, which would otherwise wait for a stalled handler
    // that never returns.
    closing_ = true;
  }
  changed_.notify_all();
  server_.stop();
  thread_.join();
}

std::string MediaServer::url(const std::string& path) const {
  return fmt::format("http://127.0.0.1:{}/{}", port_, path);
}

int MediaServer::refused() const {
  std::lock_guard lock(mutex_);
  return refused_;
}

bool MediaServer::waitForStalledRequest() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return stalled_; });
}

}  // namespace host::player::testing
