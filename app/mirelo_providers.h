#pragma once

#include <memory>
#include <typeinfo>

#include "app/api/network_helper.h"
#include "engine/views/view.h"

namespace app {

// Tells the hook the tests set (Mirelo::setBlocCreatedHookForTesting) that an app-wide bloc
// of this type is being made.
void announceAppWide(const std::type_info& type);

template <class B, class... Args>
std::shared_ptr<B> makeAppWide(Args... args) {
  announceAppWide(typeid(B));
  return std::make_shared<B>(args...);
}

// The provider of one app-wide bloc, which makes it on its first lookup: with the root
// NetworkHelper, or without arguments. Compiled by subsystem in the mirelo_providers_*.cpp
// files (app/mirelo_providers_impl.h), so that no one file compiles every bloc's provider.
template <class B>
engine::ViewRef appWide(NetworkHelper network);
template <class B>
engine::ViewRef appWide();

}  // namespace app
