/*
 * Replaces the global operator new and delete so that each block records its own size, and keeps
 * shared atomic totals for AllocationMeter to read. Allocation adds to held and may raise peak;
 * release subtracts from held. Making a meter resets the shared peak, so use one meter at a time.
 */
#include "tests/engine/codec/allocation_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

// Each block carries its size in front, kept at the alignment new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t now = held.fetch_add(size) + size;
  // A failed exchange reloads seen, so the loop ends once now is stored or another thread has
  // stored a peak at least as high.
  for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return block + kHeader;
}

void release(void* pointer) noexcept {
  if (!pointer) return;
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  held.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }

namespace engine::testing {

// With 1000 bytes held at the start and a later peak of 1500, peakBytes gives 500.
AllocationMeter::AllocationMeter() : start_(held.load()) { peak.store(start_); }

std::size_t AllocationMeter::peakBytes() const { return peak.load() - start_; }

}  // namespace engine::testing
