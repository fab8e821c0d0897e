#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/clock.h"

namespace engine {

// Lets threads sleep until another thread has something for them, with no lock held across the
// sleep: a condition variable wakes its sleeper into a lock marked as contended, so that letting
// go of it costs one more system call on each hand-over. The sleeper reads a ticket, checks its
// own condition (under its own lock), and waits on the ticket unless the bell has rung since; a
// ring makes a system call only while someone sleeps.
class Doorbell {
 public:
  std::uint32_t ticket() const { return rings_.load(std::memory_order_seq_cst); }
  // Sleeps unless the bell has rung since `ticket` was read, until a ring or the deadline. May
  // return early: the caller checks its condition again.
  void wait(std::uint32_t ticket, TimePoint deadline);
  void wait(std::uint32_t ticket);
  // Wakes one sleeper, or every one.
  void ring();
  void ringAll();

 private:
  void ringFor(int sleepersToWake);

  std::atomic<std::uint32_t> rings_{0};
  std::atomic<std::uint32_t> sleepers_{0};
};

}  // namespace engine
