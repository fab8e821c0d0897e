#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/worker_pool.h"

namespace engine {

// A list that can run to thousands of records (a course catalogue), as the states of the blocs
// hold it. The records are fixed once made and shared: a copy of the list (a state passed on, the
// store's own copy to write) costs nothing and can be read on a worker, and when the last copy
// of a long list goes its records are freed on a worker, since freeing that many on the UI
// thread costs frames. It reads as the const std::vector it wraps.
template <class T>
class LargeList {
 public:
  // Shorter lists are freed where they go: quicker than the hand-over.
  static constexpr std::size_t kFreedOnWorkerFrom = 256;

  using value_type = T;
  using size_type = std::size_t;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;
  using const_reference = const T&;
  using reference = const T&;

  LargeList() = default;
  LargeList(std::vector<T> records) : records_(adopt(std::move(records))) {}
  LargeList(std::initializer_list<T> records) : LargeList(std::vector<T>(records)) {}
  explicit LargeList(std::size_t count, const T& value = T()) : LargeList(std::vector<T>(count, value)) {}

  const std::vector<T>& records() const { return records_ ? *records_ : none(); }
  operator const std::vector<T>&() const { return records(); }
  // The records themselves, for work on another thread that outlives this copy.
  std::shared_ptr<const std::vector<T>> shared() const { return records_ ? records_ : std::make_shared<const std::vector<T>>(); }

  const_iterator begin() const { return records().begin(); }
  const_iterator end() const { return records().end(); }
  std::size_t size() const { return records().size(); }
  bool empty() const { return records().empty(); }
  const T& operator[](std::size_t i) const { return records()[i]; }
  const T& at(std::size_t i) const { return records().at(i); }
  const T& front() const { return records().front(); }
  const T& back() const { return records().back(); }

  friend bool operator==(const LargeList& a, const LargeList& b) {
    return a.records_ == b.records_ || a.records() == b.records();
  }

 private:
  static const std::vector<T>& none() {
    static const std::vector<T> records;
    return records;
  }

  static std::shared_ptr<const std::vector<T>> adopt(std::vector<T> records) {
    if (records.empty()) return nullptr;
    return std::shared_ptr<const std::vector<T>>(new std::vector<T>(std::move(records)), [](const std::vector<T>* list) {
      if (list->size() < kFreedOnWorkerFrom) {
        delete list;
        return;
      }
      submitToWorker([list] { delete list; });
    });
  }

  std::shared_ptr<const std::vector<T>> records_;
};

}  // namespace engine
