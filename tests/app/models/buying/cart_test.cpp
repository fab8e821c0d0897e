/*
 * Checks the cart's totals and its JSON form, using small items that differ in price and kicker.
 * The sums parse those texts as numbers, so a malformed one surfaces when the total is calculated.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/buying/cart_data.h"
#include "platform/text/format_error.h"

namespace app::models {
namespace {

// The price fills both actualPrice and mrp, so the sums here do not tell which of the two is
// added.
CartItem item(std::string price, std::string kicker, std::optional<std::string> thumbnail = std::nullopt) {
  return CartItem{.metaData = {.name = "Item " + price, .actualPrice = price, .mrp = price, .priceKicker = std::move(kicker),
                               .thumbnail = std::move(thumbnail)},
                  .saleData = {.itemid = "1", .itemtype = PaymentItemType::course}};
}

TEST(CartSums, TheFeeIsEachItemsKickerShareRoundedUp) {
  struct Case {
    std::vector<CartItem> items;
    CartTotals totals;
  };
  // The kicker is a percentage of the price: 2.5 of 1000 is 25, and 1.1 of 999 is 10.989, rounded
  // up to 11 for a total of 1010. A zero, negative or blank kicker adds no fee.
  for (const Case& c : {Case{{item("1000", "2.5"), item("500", "0")}, {.total = 1525, .subtotal = 1500, .fee = 25}},
                        Case{{item("999", "1.1")}, {.total = 1010, .subtotal = 999, .fee = 11}},
                        Case{{item("100", "0.00"), item("100", "-5"), item("100", " ")}, {.total = 300, .subtotal = 300, .fee = 0}},
                        Case{{}, {}}})
    EXPECT_EQ(calculateNetTotal(CartData{c.items}), c.totals) << c.items.size();
  EXPECT_THROW(calculateNetTotal(CartData{{item("ten", "0")}}), platform::FormatError);
  EXPECT_THROW(calculateNetTotal(CartData{{item("10", "two")}}), platform::FormatError);
}

TEST(CartRecords, TheDisplayValuesTravelAsJsonTextAndAllSaleKeysAreWritten) {
  const CartData cart{{item("1000", "2.5")}};
  const Json written = cart.toJson();
  // metaData is JSON inside a string and needs a second parse, while saleData is a plain object.
  ASSERT_TRUE(written["items"][0]["metaData"].is_string());
  EXPECT_EQ(written["items"][0]["metaData"], R"({"name":"Item 1000","actualPrice":"1000","mrp":"1000","priceKicker":"2.5","thumbnail":null})");
  EXPECT_EQ(written["items"][0]["saleData"].size(), 8u);
  EXPECT_EQ(written["items"][0]["saleData"]["itemtype"], 1);
  const CartData back = CartData::fromJson(written);
  EXPECT_EQ(back.items, cart.items);
  EXPECT_FALSE(back.items[0].metaData.thumbnail.has_value());
  EXPECT_TRUE(CartData::fromJson(Json{{"items", nullptr}}).items.empty());
  // 9 matches no item type, and the read fails instead of falling back to one.
  Json unknownKind = written;
  unknownKind["items"][0]["saleData"]["itemtype"] = 9;
  EXPECT_THROW(CartData::fromJson(unknownKind), JsonReadError);
}

TEST(CartRecords, RemovingAnItemTakesEveryCopy) {
  CartData cart{{item("1000", "0"), item("500", "0"), item("1000", "0")}};
  // Items are matched by value, so the first and third both go.
  cart.removeItem(item("1000", "0"));
  ASSERT_EQ(cart.items.size(), 1u);
  EXPECT_EQ(cart.items[0].metaData.actualPrice, "500");
}

}  // namespace
}  // namespace app::models
