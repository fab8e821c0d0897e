#include "platform/http/socket_multi.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

// A stream added or a request submitted rings the reader awake: the ring ends the wait whether it
// comes before the wait or during it, with no transfer and no timer due for an hour.
TEST(SocketMultiTest, AWakeUpEndsTheWaitWhenItComesBeforeOrDuring) {
  SocketMulti multi;
  multi.wakeUp();
  multi.runOnce(std::chrono::hours(1));

  std::thread ringer([&] { multi.wakeUp(); });
  multi.runOnce(std::chrono::hours(1));
  ringer.join();
}

}  // namespace
}  // namespace platform
