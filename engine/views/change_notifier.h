#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/stream.h"

namespace engine {

// The handle a listener keeps: destroying it stops the calls (StreamSubscription's RAII cancel).
using ListenerHandle = StreamSubscription;

// Something that tells its listeners it changed: controllers, value notifiers. Listeners are
// called synchronously, in the order they were added.
class ChangeNotifier {
 public:
  ChangeNotifier() = default;
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;
  virtual ~ChangeNotifier() = default;

  [[nodiscard]] ListenerHandle addListener(std::function<void()> listener) {
    const std::uint64_t id = core_->nextId++;
    core_->listeners.emplace_back(id, std::make_shared<std::function<void()>>(std::move(listener)));
    std::weak_ptr<Core> weak = core_;
    return ListenerHandle([weak, id] {
      if (auto core = weak.lock()) std::erase_if(core->listeners, [id](const auto& entry) { return entry.first == id; });
    });
  }
  bool hasListeners() const { return !core_->listeners.empty(); }

 protected:
  void notifyListeners() {
    auto core = core_;
    const auto listeners = core->listeners;
    for (const auto& [id, listener] : listeners) {
      const bool stillThere = std::any_of(core->listeners.begin(), core->listeners.end(),
                                          [id = id](const auto& entry) { return entry.first == id; });
      if (stillThere) (*listener)();
    }
  }

 private:
  struct Core {
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> listeners;
    std::uint64_t nextId = 1;
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

// One observable value; setting an equal value notifies nobody.
template <class T>
class ValueNotifier : public ChangeNotifier {
 public:
  explicit ValueNotifier(T initial = {}) : value_(std::move(initial)) {}

  const T& value() const { return value_; }
  void setValue(T next) {
    if constexpr (std::equality_comparable<T>) {
      if (next == value_) return;
    }
    value_ = std::move(next);
    notifyListeners();
  }
  // For values changed in place (a list): tells listeners explicitly.
  template <class F>
  void update(F&& change) {
    change(value_);
    notifyListeners();
  }

 private:
  T value_;
};

}  // namespace engine
