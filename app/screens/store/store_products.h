#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The store's products as cards, loaded each time the page opens.
struct StoreProductsOptions {
  std::string title = "Store";
  bool showAppBar = true;
};

class StoreProducts final : public engine::StatefulView, public StoreProductsOptions {
 public:
  explicit StoreProducts(StoreProductsOptions options = {}) : StoreProductsOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
