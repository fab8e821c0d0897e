/*
 * Replaces the global new and delete with versions over malloc and free that, while counting is
 * on, keep the bytes held and their peak in atomics. The totals are shared by all threads, so only
 * one measure can run at a time.
 */
#include "bench/catalogue/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
// Signed: blocks made before counting began can be freed while it runs.
std::atomic<long long> held{0};
std::atomic<long long> peak{0};

void counted(void* block, long long sign) {
  if (!block || !counting.load(std::memory_order_relaxed)) return;
  // The allocator's own block size, so a delete subtracts exactly what the new added.
  const long long change = sign * static_cast<long long>(malloc_usable_size(block));
  const long long now = held.fetch_add(change, std::memory_order_relaxed) + change;
  long long seen = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads `seen`, so the loop ends once another thread has recorded a peak at
  // least as high.
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

void* allocate(std::size_t size) {
  // malloc(0) may return null, which would pass for a failure.
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  counted(block, 1);
  return block;
}

void release(void* block) {
  // Counted first, as the size can only be asked of a live block.
  counted(block, -1);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }

namespace catalogue_bench {

void startHeapCount() {
  held = 0;
  peak = 0;
  // Switched on last, so that no block is counted before the totals are zeroed.
  counting = true;
}

std::size_t stopHeapCount() {
  counting = false;
  return static_cast<std::size_t>(peak.load());
}

}  // namespace catalogue_bench
