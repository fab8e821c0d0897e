/*
 * Defines the provider templates for the files that instantiate them.
 */
#pragma once

#include "app/mirelo_providers.h"
#include "engine/views/provider.h"

namespace app {

template <class B>
engine::ViewRef appWide(NetworkHelper network) {
  // Captured by value because the callback runs after this function has returned.
  return engine::BlocProvider<B>({.create = [network](engine::BuildContext&) { return makeAppWide<B>(network); }});
}

template <class B>
engine::ViewRef appWide() {
  return engine::BlocProvider<B>({.create = [](engine::BuildContext&) { return makeAppWide<B>(); }});
}

}  // namespace app
