#pragma once

#include <cstddef>

// The heap the program takes through operator new, counted while a measure asks for it: the
// most it held above the bytes held when counting began.
namespace catalogue_bench {

// Counting starts from here (0 bytes above), on every thread.
void startHeapCount();
// The most held above the start since startHeapCount; counting stops.
std::size_t stopHeapCount();

}  // namespace catalogue_bench
