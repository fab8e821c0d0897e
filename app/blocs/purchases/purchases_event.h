/*
 * The single event of the purchases bloc, which needs no parameters.
 */
#pragma once

#include <variant>

namespace app {

struct LoadPurchases {
  bool operator==(const LoadPurchases&) const = default;
};

using PurchasesEvent = std::variant<LoadPurchases>;

}  // namespace app
