/*
 * Stores one discount under a fixed key, a coupon per item under a key with the item's id, and the
 * cart as a single document. Coupons are read back through the shared record reader, while the
 * cart is decoded here.
 */
#include "app/helpers/empty_tests.h"
#include "app/models/buying/cart_data.h"
#include "app/models/payments/discount_data_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

// The coupons of a payment (the one applied on the sheet and those picked ahead for an item)
// and the cart.
namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

// Item "42" gives the prefix followed by "-42"; setting, reading and clearing must agree on this
// form.
std::string appliedCouponKey(const std::string& itemId) { return std::string(keys::kAppliedCoupon) + "-" + itemId; }

}  // namespace

// There is one slot, so a new discount replaces the last. The call returns without reporting how
// the write went.
void LocalRepo::setDiscountModel(const models::DiscountDataModel& coupon) {
  store::atOnce(store::writeJson(keys::kDiscountModel, coupon.toJson(), WriteCompletion::held));
}

Future<std::optional<models::DiscountDataModel>> LocalRepo::getDiscountModel() {
  return store::readRecord<models::DiscountDataModel>(keys::kDiscountModel);
}

Future<bool> LocalRepo::setAppliedCoupon(std::string itemId, models::DiscountDataModel coupon) {
  return store::writeJson(appliedCouponKey(itemId), coupon.toJson(), WriteCompletion::saved);
}

Future<std::optional<models::DiscountDataModel>> LocalRepo::getAppliedCoupon(std::string itemId) {
  return store::readRecord<models::DiscountDataModel>(appliedCouponKey(itemId));
}

Future<bool> LocalRepo::clearAppliedCoupon(std::string itemId) {
  return store::prefs().remove(appliedCouponKey(itemId), WriteCompletion::saved);
}

// Blank or absent text means no cart. Text that is not JSON throws, so the caller can tell a
// broken cart from none.
Future<std::optional<models::CartData>> LocalRepo::getCartData() {
  auto text = co_await store::prefs().getText(keys::kCart);
  if (UIHelper::isStringNOE(text)) co_return std::nullopt;
  auto json = models::decodeJson(*text);
  if (!json) throw models::JsonReadError("CART: not JSON");
  co_return models::CartData::fromJson(*json);
}

// Overwrites the stored cart, so it needs the full contents and not just the changed item.
Future<void> LocalRepo::updateCart(models::CartData cart) {
  co_await store::written(store::writeJson(keys::kCart, cart.toJson(), WriteCompletion::saved));
}

}  // namespace app::storage
