#pragma once

#include "app/models/buying/store_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// A product in a list: its picture and title, then "Buy Now" (and "View Demo" when it has a
// sample PDF), or a dimmed "Out Of Stock" that opens nothing. A tap on the card opens the
// product as "Buy Now" does.
class StoreCard final : public engine::StatelessView {
 public:
  explicit StoreCard(models::StoreData product) : product(std::move(product)) {}
  models::StoreData product;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
