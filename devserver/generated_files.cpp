/*
 * Computes file contents from a seed and a position, and keeps a request log and a gate behind one
 * mutex. The gate opens once: after `release`, later waits return immediately.
 */
#include "devserver/generated_files.h"

namespace devserver {

namespace {

std::uint64_t splitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

std::string generatedBytes(std::uint64_t seed, std::uint64_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::uint64_t word = 0;
  // No offset divided by 8 can reach this value, so the first pass always computes a word.
  std::uint64_t wordIndex = ~0ull;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint64_t at = offset + i;
    // Each 8-byte word depends only on the seed and its index, so a range may start inside one:
    // offset 10 takes word 1 shifted by 16 bits, just as a read from 0 would.
    if (at / 8 != wordIndex) {
      wordIndex = at / 8;
      word = splitMix(seed ^ (wordIndex * 0x100000001B3ull));
    }
    bytes[i] = static_cast<char>((word >> ((at % 8) * 8)) & 0xFF);
  }
  return bytes;
}

void GeneratedFiles::record(Request request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(request));
}

std::vector<GeneratedFiles::Request> GeneratedFiles::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void GeneratedFiles::waitAtGate(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  opened_.wait_for(lock, limit, [&] { return released_; });
}

void GeneratedFiles::release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  opened_.notify_all();
}

}  // namespace devserver
