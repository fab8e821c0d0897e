/*
 * Reads and writes the stored cart and adds up its price. CartData delegates to CartItem, which
 * splits each entry into display data, nested as encoded JSON text, and sale data, nested as an
 * ordinary object. Amounts stay texts from reading to writing and are parsed when
 * calculateNetTotal runs, so a cart with a malformed price can load and then fail at the total.
 */
#include "app/models/buying/cart_data.h"

#include <algorithm>
#include <cmath>

#include "app/helpers/blank_text.h"
#include "app/models/json.h"
#include "platform/text/format_error.h"
#include "platform/text/number_text.h"

namespace app::models {

namespace {

struct MetaKey {
  const char* key;
  std::string CartItemMetaData::*member;
};
// fromMap and toMap both walk this table, so a required text added here is read and written alike.
// The thumbnail is handled apart because it may be null.
constexpr MetaKey kMetaKeys[] = {{"name", &CartItemMetaData::name},
                                 {"actualPrice", &CartItemMetaData::actualPrice},
                                 {"mrp", &CartItemMetaData::mrp},
                                 {"priceKicker", &CartItemMetaData::priceKicker}};

struct SaleText {
  const char* key;
  std::optional<std::string> CartItemSaleData::*member;
};
constexpr SaleText kSaleTexts[] = {{"pricing_plan_id", &CartItemSaleData::pricingPlanId},
                                   {"installment_no", &CartItemSaleData::installmentNo},
                                   {"upsell_items", &CartItemSaleData::upsellItems},
                                   {"upsell_prices", &CartItemSaleData::upsellPrices}};

// Surrounding blanks are trimmed before parsing, and an empty text throws instead of counting as
// zero.
double number(const std::string& text) {
  auto value = platform::tryParseDouble(trimmed(text));
  if (!value) throw platform::FormatError("Invalid double");
  return *value;
}

// Decides whether a kicker is parsed at all, so texts such as "" or "-" never reach number, which
// could throw on them. A zero spelled otherwise, such as "0.0", passes but still adds a fee of 0.
bool hasKicker(const std::string& kicker) {
  const std::string text = trimmed(kicker);
  return !text.empty() && text != "0" && text != "0.00" && text.find('-') == std::string::npos;
}

}  // namespace

CartItemMetaData CartItemMetaData::fromMap(const Json& map) {
  requireMap(map, "CartItemMetaData");
  CartItemMetaData meta;
  for (const auto& [key, member] : kMetaKeys) meta.*member = requireText(map, key);
  meta.thumbnail = requireTextOrNull(map, "thumbnail");
  return meta;
}

Json CartItemMetaData::toMap() const {
  Json map = Json::object();
  for (const auto& [key, member] : kMetaKeys) map[key] = this->*member;
  map["thumbnail"] = orNull(thumbnail);
  return map;
}

CartItemMetaData CartItemMetaData::fromJson(std::string_view text) {
  auto map = decodeJson(text);
  // Undecodable text is reported as JsonReadError, the same type the field checks throw, so
  // callers handle one kind of failure.
  if (!map) throw JsonReadError("metaData: not JSON");
  return fromMap(*map);
}

std::string CartItemMetaData::toJson() const { return encodeJson(toMap()); }

CartItemSaleData CartItemSaleData::fromJson(const Json& map) {
  requireMap(map, "CartItemSaleData");
  CartItemSaleData sale;
  sale.itemid = requireText(map, "itemid");
  // An unknown item code surfaces as std::invalid_argument and is rethrown as JsonReadError to
  // match the other read failures.
  try {
    sale.itemtype = paymentItemTypeFromJson(static_cast<int>(requireInt(map, "itemtype")));
  } catch (const std::invalid_argument& e) {
    throw JsonReadError(e.what());
  }
  sale.isStudymaterialSelected = requireIntOrNull(map, "is_studymaterial_selected");
  sale.isBookSelected = requireIntOrNull(map, "is_book_selected");
  for (const auto& [key, member] : kSaleTexts) sale.*member = requireTextOrNull(map, key);
  return sale;
}

Json CartItemSaleData::toJson() const {
  Json map = Json::object();
  map["itemid"] = itemid;
  map["itemtype"] = paymentItemTypeNumber(itemtype);
  map["is_studymaterial_selected"] = orNull(isStudymaterialSelected);
  map["is_book_selected"] = orNull(isBookSelected);
  for (const auto& [key, member] : kSaleTexts) map[key] = orNull(this->*member);
  return map;
}

CartItem CartItem::fromJson(const Json& map) {
  requireMap(map, "CartItem");
  return CartItem{.metaData = CartItemMetaData::fromJson(requireText(map, "metaData")),
                  .saleData = CartItemSaleData::fromJson(requireObject(map, "saleData"))};
}

// The two toJson calls differ in type: metaData gives a string and saleData an object. fromJson
// relies on this shape, so changing either side would make stored carts unreadable.
Json CartItem::toJson() const { return Json{{"metaData", metaData.toJson()}, {"saleData", saleData.toJson()}}; }

CartData CartData::fromJson(const Json& map) {
  requireMap(map, "CartData");
  CartData cart;
  const Json* items = findKey(map, "items");
  if (!items || items->is_null()) return cart;
  if (!items->is_array()) throw JsonReadError("\"items\": a list is required");
  for (const Json& item : *items) cart.items.push_back(CartItem::fromJson(item));
  return cart;
}

Json CartData::toJson() const {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(item.toJson());
  return Json{{"items", std::move(list)}};
}

// Equality covers display and sale data, so an entry with the same itemid but another price text
// stays.
void CartData::removeItem(const CartItem& item) { std::erase(items, item); }

CartTotals calculateNetTotal(const CartData& cart) {
  CartTotals totals;
  for (const auto& item : cart.items) {
    const double price = number(item.metaData.actualPrice);
    // Rounding is done per item, before summing. A price of 499 with kicker "2.5" gives 12.475, so
    // a fee of 13 and a total of 512; two such items pay 26, not the 25 that rounding the sum
    // would give.
    if (hasKicker(item.metaData.priceKicker)) totals.fee += std::ceil(price * (number(item.metaData.priceKicker) / 100));
    totals.subtotal += price;
  }
  totals.total = totals.subtotal + totals.fee;
  return totals;
}

}  // namespace app::models
