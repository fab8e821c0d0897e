#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/helpers/payment_item_type.h"
#include "app/models/json_read.h"

namespace app::models {

// What the student saw of a cart item. Written inside the item as a JSON text, not an object.
struct CartItemMetaData {
  std::string name, actualPrice, mrp, priceKicker;  // required texts
  std::optional<std::string> thumbnail;

  static CartItemMetaData fromMap(const Json& map);
  Json toMap() const;
  static CartItemMetaData fromJson(std::string_view text);  // JsonReadError on bad JSON
  std::string toJson() const;
  bool operator==(const CartItemMetaData&) const = default;
};

// What the back-end needs to sell a cart item; all eight keys are always written.
struct CartItemSaleData {
  std::string itemid;
  PaymentItemType itemtype = PaymentItemType::course;  // read back by its code; an unknown code fails
  std::optional<std::int64_t> isStudymaterialSelected, isBookSelected;
  std::optional<std::string> pricingPlanId, installmentNo, upsellItems, upsellPrices;

  static CartItemSaleData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CartItemSaleData&) const = default;
};

struct CartItem {
  CartItemMetaData metaData;
  CartItemSaleData saleData;

  static CartItem fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const CartItem&) const = default;
};

// The stored cart (`CART`). A missing or null `items` reads as an empty cart.
struct CartData {
  std::vector<CartItem> items;

  static CartData fromJson(const Json& map);
  Json toJson() const;
  // Every item equal to `item` goes.
  void removeItem(const CartItem& item);
};

// The cart's sums: each item's handling fee is its price times its kicker percentage, rounded
// up; a kicker that is empty, "0", "0.00" or holds "-" adds none. A price (or used kicker) that
// is no number throws platform::FormatError "Invalid double".
struct CartTotals {
  double total = 0, subtotal = 0, fee = 0;
  bool operator==(const CartTotals&) const = default;
};
CartTotals calculateNetTotal(const CartData& cart);

}  // namespace app::models
