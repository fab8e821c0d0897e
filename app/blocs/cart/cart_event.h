#pragma once

#include <memory>
#include <variant>

#include "app/models/buying/cart_data.h"

namespace app {

struct LoadCart {
  bool operator==(const LoadCart&) const = default;
};
// Adding is not part of this edition: the item is not looked at.
struct AddToCart {
  models::CartItem item;
  bool operator==(const AddToCart&) const = default;
};
struct RemoveFromCart {
  models::CartItem item;
  std::shared_ptr<models::CartData> cart;  // the cart shown; changed in place
  bool operator==(const RemoveFromCart&) const = default;
};

using CartEvent = std::variant<LoadCart, AddToCart, RemoveFromCart>;

}  // namespace app
