/*
 * Reads discount coupons from a map or JSON text and writes them back, along with the coupon
 * check's answer that wraps one. A table of keys and member pointers drives both directions for
 * the values carried unchanged; the expiry date, message and maxdiscount are handled by hand after
 * it.
 */
#include "app/models/payments/discount_data_model.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"

namespace app::models {

namespace {

struct CarriedKey {
  const char* key;
  JsonValue DiscountDataModel::*member;
};
// The ten keys written ahead of expiry_date. Row order is output order, and a row added here is
// both read and written.
constexpr CarriedKey kBefore[] = {
    {"id", &DiscountDataModel::id},           {"coupon_code", &DiscountDataModel::couponCode},
    {"percent_off", &DiscountDataModel::percentOff}, {"flat_price", &DiscountDataModel::flatPrice},
    {"user_id", &DiscountDataModel::userId},  {"item_type", &DiscountDataModel::itemType},
    {"item_id", &DiscountDataModel::itemId},  {"coupon_type", &DiscountDataModel::couponType},
    {"count", &DiscountDataModel::count},     {"maxcount", &DiscountDataModel::maxcount},
};

}  // namespace

DiscountDataModel DiscountDataModel::fromJson(const Json& map) {
  requireMap(map, "DiscountDataModel");
  DiscountDataModel coupon;
  for (const auto& [key, member] : kBefore) coupon.*member = readAny(map, key);
  coupon.expiryDate = requireDateTime(map, "expiry_date");
  // Null also becomes "", so a null message is written back as empty text.
  coupon.couponMsg = requireTextOrNull(map, "coupon_msg").value_or("");
  coupon.maxdiscount = readAny(map, "maxdiscount");
  return coupon;
}

DiscountDataModel DiscountDataModel::fromRawJson(std::string_view text) {
  auto json = decodeJson(text);
  if (!json) throw JsonReadError("DiscountDataModel: not JSON");
  return fromJson(*json);
}

Json DiscountDataModel::toJson() const {
  Json map = Json::object();
  // This loop must run before the three assignments below to keep the promised key order.
  for (const auto& [key, member] : kBefore) map[key] = (this->*member).json();
  map["expiry_date"] = isoLocalText(expiryDate);
  map["coupon_msg"] = couponMsg;
  map["maxdiscount"] = maxdiscount.json();
  return map;
}

DiscountResponseModel DiscountResponseModel::fromJson(const Json& map) {
  requireMap(map, "DiscountResponseModel");
  // A status that cannot be read as text stays none, but the discount object is mandatory and its
  // own failures pass through.
  return {.status = readText(map, "status"), .discount = DiscountDataModel::fromJson(requireObject(map, "discount"))};
}

Json DiscountResponseModel::toJson() const { return Json{{"status", orNull(status)}, {"discount", discount.toJson()}}; }

}  // namespace app::models
