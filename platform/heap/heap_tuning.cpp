#include "platform/heap/heap_tuning.h"

#include <malloc.h>

namespace platform {

namespace {

// Blocks below a megabyte (most strings and arrays of a decoded reply) stay in the heaps, where
// they reuse pages already touched; a lower threshold costs page faults on every list.
constexpr int kMapFrom = 1 << 20;
// The ceiling of the trim threshold glibc would move to by itself.
constexpr int kTrimFrom = 64 << 20;

}  // namespace

void tuneHeapForLargeReplies() {
  ::mallopt(M_MMAP_THRESHOLD, kMapFrom);
  ::mallopt(M_TRIM_THRESHOLD, kTrimFrom);
}

}  // namespace platform
