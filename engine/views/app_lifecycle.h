#pragma once

#include <vector>

namespace engine {

class BuildOwner;

enum class AppLifecycleState { resumed, inactive, paused, detached };

class AppLifecycleObserver;

// The app's lifecycle as the backend reports it (window shown, hidden, closing), per tree.
class AppLifecycle {
 public:
  explicit AppLifecycle(BuildOwner& /*owner*/) {}

  AppLifecycleState state() const { return state_; }
  // Tells every observer, in the order they registered; an unchanged state tells nobody.
  void set(AppLifecycleState next);

  void add(AppLifecycleObserver& observer) { observers_.push_back(&observer); }
  void remove(AppLifecycleObserver& observer);

 private:
  std::vector<AppLifecycleObserver*> observers_;
  AppLifecycleState state_ = AppLifecycleState::resumed;
};

// Mixed into a state that reacts to the app going to the background and back. It registers
// itself on `observeAppLifecycle(context)` (usually in initState) and unregisters when destroyed.
class AppLifecycleObserver {
 public:
  virtual ~AppLifecycleObserver();
  virtual void didChangeAppLifecycleState(AppLifecycleState state) = 0;

 protected:
  void observeAppLifecycle(BuildOwner& owner);

 private:
  friend class AppLifecycle;
  AppLifecycle* lifecycle_ = nullptr;
};

}  // namespace engine
