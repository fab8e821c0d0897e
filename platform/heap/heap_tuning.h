#pragma once

namespace platform {

// Sets how the C library's allocator hands out and gives back large blocks, once, before the
// program's first large allocation.
//
// Left to itself, glibc raises its mapping threshold to the largest block freed so far (a course
// list's reply runs to megabytes), and from then on serves blocks of megabytes from the threads'
// heaps. A worker that then frees a decoded list gives back tens of megabytes of those heaps at
// once, holding the process's memory map for 10-30 ms, and the UI thread waits that long on its
// next heap growth: a stalled frame. With the threshold fixed at a megabyte, such blocks keep
// mappings of their own; the heaps keep free memory up to the ceiling glibc's own adjustment
// would reach.
void tuneHeapForLargeReplies();

}  // namespace platform
