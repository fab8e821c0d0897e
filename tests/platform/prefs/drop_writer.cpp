// drop_writer FILE COUNT: issues COUNT held writes to the store FILE, lets go of the store at
// once and ends without running its loop again: the writes are still on their way when the store
// goes, and the process ends as soon as the worker has them on disk.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/fake_event_loop.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/temp_home.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(std::filesystem::path(argv[1]));
  testing_support::await(loop, prefs->ready());
  const int count = std::atoi(argv[2]);
  for (std::int32_t i = 0; i < count; ++i)
    prefs->set("key-" + std::to_string(i), std::int64_t{i} * 7, platform::WriteCompletion::held).ignore();
  prefs.reset();
  return 0;
}
