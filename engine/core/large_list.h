#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/worker_pool.h"

namespace engine {

// A list that can run to thousands of records (a course catalogue). Freeing that many on the UI
// thread costs frames, so when a long list goes (its holder is replaced, or the last copy of a
// state is) its records are freed on a worker. In all else it is the std::vector it derives from.
template <class T>
class LargeList : public std::vector<T> {
 public:
  // Shorter lists are freed where they go: quicker than the hand-over.
  static constexpr std::size_t kFreedOnWorkerFrom = 256;

  using std::vector<T>::vector;
  LargeList() = default;
  LargeList(std::vector<T> records) : std::vector<T>(std::move(records)) {}
  LargeList(const LargeList&) = default;
  LargeList(LargeList&&) noexcept = default;
  LargeList& operator=(const LargeList& other) {
    if (this != &other) {
      letGo();
      std::vector<T>::operator=(other);
    }
    return *this;
  }
  LargeList& operator=(LargeList&& other) {
    if (this != &other) {
      letGo();
      std::vector<T>::operator=(std::move(other));
    }
    return *this;
  }
  ~LargeList() { letGo(); }

 private:
  void letGo() {
    if (this->size() < kFreedOnWorkerFrom) return;
    auto records = std::make_shared<std::vector<T>>(std::move(static_cast<std::vector<T>&>(*this)));
    this->clear();
    submitToWorker([records = std::move(records)]() mutable { records.reset(); });
  }
};

}  // namespace engine
