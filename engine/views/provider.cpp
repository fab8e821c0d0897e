/*
 * Folds a flat list of providers into one nested chain around a single child.
 */
#include "engine/views/provider.h"

#include <stdexcept>

namespace engine {

ViewRef MultiBlocProvider::build(BuildContext& /*context*/) const {
  ViewRef current = child;
  // With two providers, the second wraps the child and then the first wraps that result.
  for (auto it = providers.rbegin(); it != providers.rend(); ++it) {
    auto* provider = it->as<ProviderBase>();
    if (!provider) throw std::logic_error("MultiBlocProvider holds " + (*it)->typeName() + ", which is not a provider");
    current = provider->withChild(current);
  }
  return current;
}

}  // namespace engine
