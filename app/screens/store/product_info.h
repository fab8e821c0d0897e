#pragma once

#include <string>

#include "app/models/buying/store_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// A product's page: picture, title, description, the price breakdown and "Place Order", which
// opens the delivery form.
class ProductInfo final : public engine::StatelessView {
 public:
  explicit ProductInfo(models::StoreData product) : product(std::move(product)) {}
  models::StoreData product;
  engine::ViewRef build(engine::BuildContext& context) const override;

  // The price and the shipping added and rounded half away from zero, without decimals.
  static std::string totalText(const models::StoreData& product);
};

// A product's page loaded by its id: empty while loading and when the product cannot be had.
class ProductInfoById final : public engine::StatefulView {
 public:
  explicit ProductInfoById(std::string productId) : productId(std::move(productId)) {}
  std::string productId;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
