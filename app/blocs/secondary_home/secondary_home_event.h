#pragma once

#include <memory>
#include <variant>

namespace app {

struct ConfigurationModel;

// Rebuild the home tile list for this configuration.
struct LoadDashBoardTiles {
  std::shared_ptr<const ConfigurationModel> configuration;
  bool operator==(const LoadDashBoardTiles&) const = default;
};

using SecondaryHomeEvent = std::variant<LoadDashBoardTiles>;

}  // namespace app
