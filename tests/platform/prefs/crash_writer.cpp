// crash_writer FILE COUNT FD: writes COUNT integers to the store FILE, each committed on its own,
// and after each commit writes its index to the pipe FD. The crash test kills it half-way.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/real_event_loop.h"
#include "platform/prefs/prefs.h"

namespace {

engine::Future<void> writeAll(std::shared_ptr<platform::Prefs> prefs, int count, int fd, engine::RealEventLoop* loop) {
  for (std::int32_t i = 0; i < count; ++i) {
    const bool committed = co_await prefs->set("key-" + std::to_string(i), std::int64_t{i} * 7);
    if (!committed) std::exit(3);
    if (::write(fd, &i, sizeof i) != sizeof i) std::exit(4);
  }
  loop->quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  engine::RealEventLoop loop;
  auto prefs = platform::Prefs::open(std::filesystem::path(argv[1]));
  writeAll(prefs, std::atoi(argv[2]), std::atoi(argv[3]), &loop).detach();
  loop.run();
  return 0;
}
