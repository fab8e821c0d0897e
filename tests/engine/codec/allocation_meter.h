#pragma once

#include <cstddef>

namespace engine::testing {

// Counts what the test program allocates with `new`: the most held at once since the meter was
// made. The program's global operator new is replaced for this (allocation_meter.cpp).
class AllocationMeter {
 public:
  AllocationMeter();
  std::size_t peakBytes() const;

 private:
  std::size_t start_;
};

}  // namespace engine::testing
