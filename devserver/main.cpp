// brightfen-devserver --institute-token: prints a credential of the institute's side for the
// sample database (see ./dev institute).
// brightfen-devserver [--host H] [--port N] [--data DIR] [--live-stream DIR] [--media DIR] [--verbose] [--inspect]: the
// sample back-end for the demo. With --data, it keeps what it learns in DIR across runs, as a
// back-end keeps its data: the realtime database's tree (DIR/rtdb-tree.json) and the accounts'
// profile edits and sign-ups (DIR/accounts.json), so that a restart signs nobody out, and the
// orders and what they bought (DIR/purchases.json), so that a restart loses no purchase. With
// --live-stream, the sample live stream is made in DIR (once, with ffmpeg) and served; with
// --media, the recorded lessons' clips are made there (once) and served under /media/; with
// --verbose, each request is logged on one line; with --inspect (the journeys), read-only routes
// under /inspect/ show what it received. A port that another program holds ends it at once.
// The realtime database starts from the sample institute's rtdb/sample_tree.json when it has no
// stored tree.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <string>
#include <string_view>

#include "devserver/data_store.h"
#include "devserver/dev_server.h"
#include "devserver/rtdb/tokens.h"
#include "devserver/live_stream.h"
#include "devserver/sample_media.h"

namespace {

// 0 asks for any free port.
bool readPort(std::string_view text, int& port) {
  int number = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > 65535) return false;
  port = number;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::DevServerOptions options;
  // `--institute-token`: a database credential of the institute's side (it writes anywhere),
  // signed with the sample identity secret, for `./dev institute` to write as the institute.
  if (argc == 2 && std::string_view(argv[1]) == "--institute-token") {
    const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(options.dataDir));
    std::cout << devserver::rtdb::issueToken(devserver::rtdb::TokenKind::Id,
                                             {"institute", true, std::chrono::system_clock::now() + std::chrono::hours(1)}, identity)
              << std::endl;
    return 0;
  }
  options.port = 8787;
  std::filesystem::path liveStream;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (flag == "--inspect") {
      options.inspect = true;
      continue;
    }
    // The other flags take a value; a flag without one is a usage error.
    const char* value = i + 1 < argc ? argv[++i] : nullptr;
    if (value && flag == "--host") {
      options.host = value;
    } else if (value && flag == "--port" && readPort(value, options.port)) {
    } else if (value && flag == "--data") {
      options.stateDir = value;
    } else if (value && flag == "--live-stream") {
      liveStream = value;
    } else if (value && flag == "--media") {
      options.mediaDir = value;
    } else {
      std::cerr << "usage: brightfen-devserver [--host H] [--port N] [--data DIR] [--live-stream DIR] [--media DIR] [--verbose] [--inspect]\n";
      return 2;
    }
  }
  // The server's threads inherit the mask, so the signals reach only the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // The demo's live class opens with a conversation and a poll under way.
  options.rtdbSample = options.dataDir / "rtdb" / "sample_tree.json";
  try {
    if (!options.mediaDir.empty()) devserver::makeSampleMedia(options.mediaDir);
    devserver::DevServer server(options);
    if (!liveStream.empty()) {
      devserver::makeLiveStream(liveStream);
      server.serveLiveStream(liveStream);
    }
    server.start();
    std::cout << "devserver listening on " << server.rootUrl() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
  } catch (const std::exception& e) {
    std::cerr << "devserver: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
