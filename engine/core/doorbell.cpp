#include "engine/core/doorbell.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

namespace engine {

namespace {

// The futex word is the ring count itself; the kernel sleeps only while it still reads `ticket`.
void sleepOn(std::atomic<std::uint32_t>& word, std::uint32_t ticket, const timespec* until) {
  static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
  ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_BITSET_PRIVATE, ticket, until, nullptr,
            FUTEX_BITSET_MATCH_ANY);
}

}  // namespace

void Doorbell::wait(std::uint32_t ticket, TimePoint deadline) {
  // FUTEX_WAIT_BITSET takes an absolute time on CLOCK_MONOTONIC, the steady clock's.
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  if (sinceEpoch <= 0) return;
  const timespec until{static_cast<time_t>(sinceEpoch / 1000000000), static_cast<long>(sinceEpoch % 1000000000)};
  sleepers_.fetch_add(1, std::memory_order_seq_cst);
  if (rings_.load(std::memory_order_seq_cst) == ticket) sleepOn(rings_, ticket, &until);
  sleepers_.fetch_sub(1, std::memory_order_seq_cst);
}

void Doorbell::wait(std::uint32_t ticket) {
  sleepers_.fetch_add(1, std::memory_order_seq_cst);
  if (rings_.load(std::memory_order_seq_cst) == ticket) sleepOn(rings_, ticket, nullptr);
  sleepers_.fetch_sub(1, std::memory_order_seq_cst);
}

void Doorbell::ring() { ringFor(1); }

void Doorbell::ringAll() { ringFor(INT_MAX); }

// The ring is counted before the sleepers are: a sleeper counted after it finds the ticket
// changed and does not sleep, so no ring is lost.
void Doorbell::ringFor(int sleepersToWake) {
  rings_.fetch_add(1, std::memory_order_seq_cst);
  if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
  ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&rings_), FUTEX_WAKE_PRIVATE, sleepersToWake, nullptr, nullptr, 0);
}

}  // namespace engine
