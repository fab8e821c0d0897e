/*
 * Reads and writes one store product through a single table of keys, where each row points at
 * either a required or an optional text member. Which of the two pointers is set selects the
 * strict or the null-tolerant reader, and the same test selects how the value is written. Adding a
 * key takes a new member and one row.
 */
#include "app/models/search/search_product_model.h"

#include "app/models/json.h"

namespace app::models {

namespace {

using P = SearchProductModel;

// Exactly one of the two pointers is set in each row. With both null, the optional branch would go
// through a null member pointer.
struct Key {
  const char* key;
  std::string P::*required = nullptr;
  std::optional<std::string> P::*optional = nullptr;
};

// An optional row needs nullptr in the second place, as in "cost_price".
const Key kKeys[] = {
    {"id", &P::id},
    {"title", &P::title},
    {"cost_price", nullptr, &P::costPrice},
    {"mrp", &P::mrp},
    {"price", &P::price},
    {"price_without_shipping", &P::priceWithoutShipping},
    {"shipping_price", &P::shippingPrice},
    {"price_kicker", nullptr, &P::priceKicker},
    {"attached_course", nullptr, &P::attachedCourse},
    {"attached_course_price", nullptr, &P::attachedCoursePrice},
    {"folder_course", nullptr, &P::folderCourse},
    {"validity", nullptr, &P::validity},
    {"category", nullptr, &P::category},
    {"subcategory", nullptr, &P::subcategory},
    {"image", &P::image},
    {"link", nullptr, &P::link},
    {"demo_pdf", nullptr, &P::demoPdf},
    {"description", &P::description},
    {"sizes", nullptr, &P::sizes},
    {"colors", nullptr, &P::colors},
    {"app_category", nullptr, &P::appCategory},
    {"datetime", nullptr, &P::datetime},
    {"status", nullptr, &P::status},
    {"sortingparam", nullptr, &P::sortingparam},
    {"teacher_id", nullptr, &P::teacherId},
    {"route_account", nullptr, &P::routeAccount},
    {"deleted", nullptr, &P::deleted},
    {"slug", nullptr, &P::slug},
    {"is_out_of_stock", nullptr, &P::isOutOfStock},
};

}  // namespace

SearchProductModel SearchProductModel::fromJson(const Json& map) {
  requireMap(map, "SearchProductModel");
  SearchProductModel product;
  for (const auto& key : kKeys) {
    if (key.required) product.*key.required = requireText(map, key.key);
    else product.*key.optional = requireTextOrNull(map, key.key);
  }
  return product;
}

Json SearchProductModel::toJson() const {
  Json map = Json::object();
  // An optional member without a value is written as null, not left out, so the object holds the
  // same keys for each product.
  for (const auto& key : kKeys) map[key.key] = key.required ? Json(this->*key.required) : orNull(this->*key.optional);
  return map;
}

}  // namespace app::models
