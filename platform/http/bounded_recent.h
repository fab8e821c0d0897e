#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>

namespace platform {

// The values put in last, by key, bounded in count and in bytes: the oldest go first. A key that
// views memory must view memory its own value holds.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class BoundedRecent {
 public:
  BoundedRecent(std::size_t maxCount, std::size_t maxBytes) : maxCount_(maxCount), maxBytes_(maxBytes) {}

  template <class K>
  const Value* find(const K& key) const {
    auto it = held_.find(key);
    return it == held_.end() ? nullptr : &it->second.value;
  }

  // Holds `value` under `key`, weighing `bytes`. A key held already takes the new value and keeps
  // its place and weight.
  void put(Key key, Value value, std::size_t bytes) {
    if (auto it = held_.find(key); it != held_.end()) {
      it->second.value = std::move(value);
      return;
    }
    held_.emplace(key, Held{std::move(value), bytes});
    order_.push_back(key);
    bytes_ += bytes;
    while (order_.size() > maxCount_ || bytes_ > maxBytes_) {
      auto oldest = held_.find(order_.front());
      bytes_ -= oldest->second.bytes;
      held_.erase(oldest);
      order_.pop_front();
    }
  }

 private:
  struct Held {
    Value value;
    std::size_t bytes;
  };
  std::size_t maxCount_, maxBytes_;
  std::unordered_map<Key, Held, Hash, Equal> held_;
  std::deque<Key> order_;
  std::size_t bytes_ = 0;
};

}  // namespace platform
