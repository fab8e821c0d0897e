/*
 * Runs the blocs behind buying (cart, PIN codes, course coupons and past purchases) against a
 * development server and the device's store. A test adds an event, collects the states up to the
 * awaited kind and checks their order and contents. The cart is fed from local storage, while the
 * other three blocs take the fixture's network and meet answers that a test can replace by path. A
 * replaced answer stays in force for later requests, so the good cases run before it.
 */
#include <gtest/gtest.h>

#include "app/blocs/cart/cart_bloc.h"
#include "app/blocs/featured_discount_coupons/featured_discount_coupons_bloc.h"
#include "app/blocs/pin_code_validation/pin_code_validation_bloc.h"
#include "app/blocs/purchases/purchases_bloc.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using models::CartData;
using models::CartItem;

// The price doubles as name suffix, MRP and item id, so items with different prices have different
// ids in the cart. The kicker is a percentage written as text.
CartItem item(std::string price, std::string kicker) {
  return CartItem{.metaData = {.name = "Item " + price, .actualPrice = price, .mrp = price, .priceKicker = std::move(kicker)},
                  .saleData = {.itemid = price, .itemtype = PaymentItemType::course}};
}

class BuyingBlocsTest : public testing::DashboardFixture {};

TEST_F(BuyingBlocsTest, TheCartLoadsWithItsSumsAndStaysLoadedWhenItsLastItemGoes) {
  CartBloc bloc;
  auto states = statesUntil(bloc, seen<EmptyCart>(), LoadCart{});
  EXPECT_TRUE(std::holds_alternative<CartLoading>(states.at(0))) << "nothing stored";

  wait(storage::LocalRepo::updateCart(CartData{{item("1000", "2.5"), item("500", "0")}}));
  states = statesUntil(bloc, seen<CartLoaded>(), LoadCart{});
  const auto loaded = ofKind<CartLoaded>(states).at(0);
  // An item's fee is its price times its kicker in percent: 1000 at 2.5 gives 25 and 500 at 0
  // gives 0, so the total is 1500 + 25 = 1525.
  EXPECT_EQ(loaded.total, 1525);
  EXPECT_EQ(loaded.subtotal, 1500);
  EXPECT_EQ(loaded.fee, 25);

  auto cart = loaded.cart;
  // Both removals pass the cart taken before either ran, so the second one must not bring the
  // first item back into the sums.
  statesUntil(bloc, seen<CartLoaded>(), RemoveFromCart{item("1000", "2.5"), cart});
  states = statesUntil(bloc, seen<CartLoaded>(), RemoveFromCart{item("500", "0"), cart});
  const auto emptied = ofKind<CartLoaded>(states).at(0);
  EXPECT_EQ(emptied.cart, cart) << "the same cart object";
  EXPECT_EQ(emptied.total, 0);
  EXPECT_TRUE(wait(storage::LocalRepo::getCartData())->items.empty()) << "stored whole";

  wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kCart, std::string("{not json")));
  states = statesUntil(bloc, seen<CartLoadingError>(), LoadCart{});
  // With the unparsable text still stored, adding must fail with its fixed message rather than
  // start a new cart over it.
  states = statesUntil(bloc, seen<CartOperationError>(), AddToCart{item("1", "0")});
  EXPECT_EQ(ofKind<CartOperationError>(states).at(0).message, "Error while adding item to cart");
}

TEST_F(BuyingBlocsTest, APinIsVerifiedInTheBodysStatusAndAFailureCarriesItsText) {
  PinCodeValidationBloc bloc(network);
  auto states = statesUntil(bloc, seen<PinCodeVerified>(), VerifyPinCode{"110001"});
  EXPECT_TRUE(std::holds_alternative<PinCodeValidating>(states.at(0)));
  // A PIN the server turns down is an answer, not a failure, so it has a state apart from
  // PinCodeValidationError.
  states = statesUntil(bloc, seen<InvalidPinCode>(), VerifyPinCode{"123456"});
  server.faults().set("/api/get/verify_pincode", {devserver::FaultKind::Envelope, 500, "Pins are down"});
  states = statesUntil(bloc, seen<PinCodeValidationError>(), VerifyPinCode{"110001"});
  EXPECT_EQ(ofKind<PinCodeValidationError>(states).at(0).message, "Pins are down");
  // Both the HTTP status and the body's status say 200 here, yet a body with nothing but a message
  // must still end in the error state.
  server.faults().set("/api/get/verify_pincode", {devserver::FaultKind::GivenBody, 200, "", R"({"status": 200, "message": "ok"})"});
  statesUntil(bloc, seen<PinCodeValidationError>(), VerifyPinCode{"110001"});
}

TEST_F(BuyingBlocsTest, FeaturedCouponsAreTheCoursesOwnAndAFailureLeavesNone) {
  FeaturedDiscountCouponsBloc bloc(network);
  auto states = statesUntil(bloc, seen<DiscountCouponLoaded>(), LoadFeaturedCoupons{"41", "1"});
  EXPECT_EQ(ofKind<DiscountCouponLoaded>(states).at(0).coupons.size(), 2u);
  EXPECT_TRUE(states.size() == 1) << "no loading state in between";
  statesUntil(bloc, seen<NoDiscountCoupons>(), LoadFeaturedCoupons{"999", "0"});
  server.faults().set("/api/get/featured_discounts_by_courseid", {devserver::FaultKind::Envelope, 500, "down"});
  statesUntil(bloc, seen<DiscountCouponError>(), LoadFeaturedCoupons{"41", "1"});
}

TEST_F(BuyingBlocsTest, PurchasesLoadForTheStoredStudent) {
  PurchasesBloc bloc(network);
  auto states = statesUntil(bloc, seen<PurchasesLoaded>(), LoadPurchases{});
  EXPECT_TRUE(std::holds_alternative<PurchasesLoading>(states.at(0)));
  EXPECT_EQ(ofKind<PurchasesLoaded>(states).at(0).purchases.size(), 4u);
  EXPECT_EQ(server.requestsTo("/api/get/get_all_purchases").back().at("userid"), "101");
}

}  // namespace
}  // namespace app
