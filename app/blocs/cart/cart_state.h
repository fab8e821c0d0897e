/*
 * States of the cart screen's data. Loading goes from CartLoading to CartLoaded, EmptyCart or
 * CartLoadingError, and a removal from UpdatingCart to CartLoaded or CartOperationError.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "app/models/buying/cart_data.h"

namespace app {

struct CartInitial {
  bool operator==(const CartInitial&) const = default;
};
struct CartLoading {
  bool operator==(const CartLoading&) const = default;
};
struct CartLoaded {
  std::shared_ptr<models::CartData> cart;  // equal only as the same cart object
  // Computed when the state is built. The cart is shared and can be changed in place later, which
  // does not update these sums.
  double total = 0, subtotal = 0, fee = 0;
  bool operator==(const CartLoaded&) const = default;
};
struct UpdatingCart {
  bool operator==(const UpdatingCart&) const = default;
};
struct EmptyCart {
  bool operator==(const EmptyCart&) const = default;
};
struct CartLoadingError {
  bool operator==(const CartLoadingError&) const = default;
};
struct CartOperationError {
  std::string message;
  bool operator==(const CartOperationError&) const = default;
};

using CartState = std::variant<CartInitial, CartLoading, CartLoaded, UpdatingCart, EmptyCart, CartLoadingError, CartOperationError>;

}  // namespace app
