/*
 * Passes lifecycle changes to a tree's observers and ties each registration to the observer's
 * lifetime through its back pointer.
 */
#include "engine/views/app_lifecycle.h"

#include <algorithm>

#include "engine/views/build_owner.h"

namespace engine {

void AppLifecycle::set(AppLifecycleState next) {
  if (next == state_) return;
  state_ = next;
  // Walks a copy, since a callback may add or remove observers; the lookup skips one removed
  // meanwhile.
  for (AppLifecycleObserver* observer : std::vector<AppLifecycleObserver*>(observers_))
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
      observer->didChangeAppLifecycleState(next);
}

void AppLifecycle::remove(AppLifecycleObserver& observer) {
  std::erase(observers_, &observer);
  observer.lifecycle_ = nullptr;
}

AppLifecycleObserver::~AppLifecycleObserver() {
  if (lifecycle_) lifecycle_->remove(*this);
}

void AppLifecycleObserver::observeAppLifecycle(BuildOwner& owner) {
  if (lifecycle_) return;
  lifecycle_ = &owner.service<AppLifecycle>();
  lifecycle_->add(*this);
}

}  // namespace engine
