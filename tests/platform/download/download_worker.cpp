// download_worker --store FILE --dir DIR [--url URL --name NAME [--size N] [--sha256 HEX]]
//                 [--limit-bytes N]
// Runs the download queue in a process of its own, so that a test can kill it mid-transfer and
// start it again. Without --url it goes on with the tasks its store holds. Prints one line per
// progress report ("progress <bytes> <status>"), then "done <status> <error>" and
// "file <name> <size>" for each file left in DIR.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/real_event_loop.h"
#include "platform/download/download_queue.h"

namespace {

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// A folder that holds at most `bytes`: a small tmpfs where this process may mount one (in a
// mount namespace of its own), else a cap on the size of any file the process writes.
void limitFolder(const std::filesystem::path& dir, long bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
      ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0) {
    say("limit tmpfs");
    return;
  }
  ::signal(SIGXFSZ, SIG_IGN);  // a write past the cap then fails with EFBIG instead of killing us
  rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  say("limit rlimit");
}

bool terminal(platform::DownloadTaskStatus status) {
  using S = platform::DownloadTaskStatus;
  return status == S::complete || status == S::failed || status == S::canceled;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  const std::filesystem::path dir = args["--dir"];
  if (args.count("--limit-bytes")) limitFolder(dir, std::stol(args["--limit-bytes"]));

  engine::RealEventLoop loop;
  platform::DownloadQueue queue({.store = args["--store"],
                                 .tuning = {.attempts = 2, .firstRetryDelay = std::chrono::milliseconds(10)}});
  std::string error;
  int status = -1;
  auto subscription = queue.progress().listen([&](const platform::DownloadProgress& p) {
    say("progress " + std::to_string(p.bytes) + " " + std::to_string(static_cast<int>(p.status)));
    if (terminal(p.status)) {
      status = static_cast<int>(p.status);
      error = p.error;
      loop.quit();
    }
  });
  if (args.count("--url")) {
    platform::DownloadRequest request{.url = args["--url"], .savedDir = dir, .fileName = args["--name"]};
    if (args.count("--size")) request.expectedSize = std::stoll(args["--size"]);
    if (args.count("--sha256")) request.sha256 = args["--sha256"];
    queue.enqueue(request).then([&](std::optional<std::string> id) {
      if (!id) {
        say("refused");
        loop.quit();
      }
    });
  }
  loop.run();
  say("done " + std::to_string(status) + " " + error);
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) say("file " + entry.path().filename().string() + " " + std::to_string(entry.file_size()));
  return 0;
}
