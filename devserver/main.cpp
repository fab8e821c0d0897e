// brightfen-devserver [--host H] [--port N] [--data DIR]: the sample back-end for the demo. With
// --data, the realtime database keeps its tree in DIR/rtdb-tree.json across runs.
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "devserver/dev_server.h"

int main(int argc, char** argv) {
  devserver::DevServerOptions options;
  options.port = 8787;
  for (int i = 1; i < argc; i += 2) {
    // Every flag takes a value; a flag without one is a usage error.
    const std::string flag = i + 1 < argc ? argv[i] : "";
    if (flag == "--host") {
      options.host = argv[i + 1];
    } else if (flag == "--port") {
      options.port = std::atoi(argv[i + 1]);
    } else if (flag == "--data") {
      options.dataDir = argv[i + 1];
      options.rtdbFile = options.dataDir / "rtdb-tree.json";
    } else {
      std::cerr << "usage: brightfen-devserver [--host H] [--port N] [--data DIR]\n";
      return 2;
    }
  }
  // The server's threads inherit the mask, so the signals reach only the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    devserver::DevServer server(options);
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
