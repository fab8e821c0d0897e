#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

// Large files made on the fly for download tests and the demo: the same bytes for the same
// size and seed, so any range of them can be served and checked without keeping them anywhere.
std::string generatedBytes(std::uint64_t seed, std::uint64_t offset, std::size_t length);

// What the generated-file route shares with the test that drives it: a gate at which held
// transfers wait, and the requests it has seen. Thread-safe.
class GeneratedFiles {
 public:
  struct Request {
    std::string path;
    std::string range;  // the Range header as sent; empty when none
  };

  void record(Request request);
  std::vector<Request> requests() const;

  // A transfer held at its "hold_at" offset waits here until `release` (or the server's stop),
  // at most `limit`.
  void waitAtGate(std::chrono::milliseconds limit);
  void release();

 private:
  mutable std::mutex mutex_;
  std::condition_variable opened_;
  std::vector<Request> requests_;
  bool released_ = false;
};

}  // namespace devserver
