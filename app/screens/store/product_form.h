#pragma once

#include "app/models/buying/store_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// The delivery details of a store order: "User Details", eight checked fields, then "Checkout",
// which checks the postal code with the back-end and opens the payment with the details as the
// order's notes. What was typed stays while the form is open.
class ProductForm final : public engine::StatefulView {
 public:
  explicit ProductForm(models::StoreData product) : product(std::move(product)) {}
  models::StoreData product;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
