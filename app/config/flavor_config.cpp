/*
 * Keeps the run's one configuration record in a slot that create, instance, exists and
 * resetForTesting share, so create has to come before instance; it also turns edition positions
 * into enum values and text.
 */
#include "app/config/flavor_config.h"

#include <stdexcept>

namespace app {

namespace {

// Returned by reference so that callers can fill or empty the pointer itself.
std::unique_ptr<FlavorConfig>& slot() {
  static std::unique_ptr<FlavorConfig> instance;
  return instance;
}

}  // namespace

Flavors flavorAt(int index) {
  // Position 450 passes and 451 throws; a position without an enumerator is still a valid value.
  if (index < 0 || index >= flavorCount) throw std::out_of_range("no edition at position " + std::to_string(index));
  return static_cast<Flavors>(index);
}

std::string toString(Flavors flavor) {
  switch (flavor) {
    case Flavors::ostravelle: return "Flavors.ostravelle";
    case Flavors::brightfen: return "Flavors.brightfen";
  }
  return "Flavors.flavor" + std::to_string(flavorIndex(flavor));
}

FlavorConfig& FlavorConfig::create(FlavorConfig values) {
  auto& instance = slot();
  if (!instance) instance = std::make_unique<FlavorConfig>(std::move(values));
  return *instance;
}

FlavorConfig& FlavorConfig::instance() {
  auto& instance = slot();
  if (!instance) throw std::logic_error("the edition configuration has not been created");
  return *instance;
}

bool FlavorConfig::exists() { return slot() != nullptr; }

// References handed out earlier by create or instance dangle after this.
void FlavorConfig::resetForTesting() { slot().reset(); }

}  // namespace app
