#pragma once

#include <functional>
#include <memory>

#include "app/models/config/configuration_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// The loading view until the stored configuration has been read and is there, then what
// `builder` makes of it. Without a stored configuration the loading view stays.
class StoredConfigurationGate final : public engine::StatefulView {
 public:
  using Builder = std::function<engine::ViewRef(std::shared_ptr<const ConfigurationModel>)>;
  explicit StoredConfigurationGate(Builder builder) : builder(std::move(builder)) {}
  Builder builder;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
