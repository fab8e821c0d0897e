/*
 * Builds store products from two sources, the store reply and a search result, and writes them
 * back as JSON. fromJson is strict about almost every key, while fromSearchProduct fills gaps with
 * defaults so that a sparse search hit still gives a usable product. The price is carried as a raw
 * JSON value and turned into text by priceText. StoreResponse wraps a list of products and fails
 * as a whole if one of them does not read.
 */
#include "app/models/buying/store_data.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"
#include "app/models/search/search_product_model.h"
#include "platform/text/date_parse.h"
#include "platform/text/format_error.h"

namespace app::models {

namespace {

// The product's text keys in the order the record writes them; `price` and `datetime` sit
// between them and are written by hand.
struct TextKey {
  const char* key;
  std::string StoreData::*member;
};
// The keys are split into three tables so that those with special handling can be placed between
// them. fromJson and toJson loop over the same tables, so an entry added here is both read and
// written.
constexpr TextKey kBeforePrice[] = {{"id", &StoreData::id}, {"title", &StoreData::title}};
constexpr TextKey kAfterPrice[] = {
    {"price_without_shipping", &StoreData::priceWithoutShipping},
    {"shipping_price", &StoreData::shippingPrice},
    {"price_kicker", &StoreData::priceKicker},
    {"category", &StoreData::category},
    {"subcategory", &StoreData::subcategory},
    {"image", &StoreData::image},
    {"link", &StoreData::link},
    {"demo_pdf", &StoreData::demoPdf},
    {"description", &StoreData::description},
    {"sizes", &StoreData::sizes},
};
constexpr TextKey kAfterDate[] = {{"status", &StoreData::status}, {"teacher_id", &StoreData::teacherId}};

}  // namespace

StoreData StoreData::fromJson(const Json& map) {
  requireMap(map, "StoreData");
  StoreData product;
  for (const auto& [key, member] : kBeforePrice) product.*member = requireText(map, key);
  product.slugifytitle = requireTextOrNull(map, "slugifytitle");
  // The price is the one key taken without a type check, so a number and a text are both kept and
  // written back as they came.
  product.price = readAny(map, "price");
  for (const auto& [key, member] : kAfterPrice) product.*member = requireText(map, key);
  product.colors = requireTextOrNull(map, "colors");
  product.appCategory = requireText(map, "app_category");
  product.datetime = requireDateTime(map, "datetime");
  for (const auto& [key, member] : kAfterDate) product.*member = requireText(map, key);
  product.disableDiscountCode = requireTextOrNull(map, "disable_discount_code");
  product.isOutOfStock = requireTextOrNull(map, "is_out_of_stock");
  return product;
}

// Optional search fields that are none become empty texts, since most product fields are plain
// strings. disableDiscountCode is not set here and keeps its default.
StoreData StoreData::fromSearchProduct(const SearchProductModel& found) {
  StoreData product;
  product.id = found.id;
  product.title = found.title;
  product.slugifytitle = found.slug;
  // The search price is wrapped in Json and then JsonValue to fit the raw field that fromJson
  // fills with readAny.
  product.price = JsonValue(Json(found.price));
  product.priceWithoutShipping = found.priceWithoutShipping;
  product.shippingPrice = found.shippingPrice;
  product.priceKicker = found.priceKicker.value_or("");
  product.category = found.category.value_or("");
  product.subcategory = found.subcategory.value_or("");
  product.image = found.image;
  product.link = found.link.value_or("");
  product.demoPdf = found.demoPdf.value_or("");
  product.description = found.description;
  product.sizes = found.sizes.value_or("");
  // None becomes an empty text here although colors can hold none, so toJson writes "" for such a
  // product, where one read from the store with null colors writes null.
  product.colors = found.colors.value_or("");
  product.appCategory = found.appCategory.value_or("");
  // The current time is set first as the fallback. A missing date keeps it, and so does an
  // unreadable one, because the parser throws before the assignment happens. Converting the same
  // undated hit twice therefore gives products with different times, which matters when comparing
  // them.
  product.datetime = std::chrono::system_clock::now();
  if (found.datetime) {
    try {
      // A FormatError is swallowed on purpose: a bad date should not cost the whole search result.
      // Other exceptions still pass through.
      product.datetime = platform::parseIsoDateTime(*found.datetime);
    } catch (const platform::FormatError&) {
    }
  }
  product.status = found.status.value_or("");
  product.teacherId = found.teacherId.value_or("");
  product.isOutOfStock = found.isOutOfStock.value_or("");
  return product;
}

Json StoreData::toJson() const {
  Json map = Json::object();
  for (const auto& [key, member] : kBeforePrice) map[key] = this->*member;
  map["slugifytitle"] = orNull(slugifytitle);
  map["price"] = price.json();
  for (const auto& [key, member] : kAfterPrice) map[key] = this->*member;
  map["colors"] = orNull(colors);
  map["app_category"] = appCategory;
  map["datetime"] = isoLocalText(datetime);
  for (const auto& [key, member] : kAfterDate) map[key] = this->*member;
  map["disable_discount_code"] = orNull(disableDiscountCode);
  map["is_out_of_stock"] = orNull(isOutOfStock);
  return map;
}

// Null is answered before asText is called, and a value that asText cannot turn into text also
// gives the empty text, so callers cannot tell the two apart.
std::string StoreData::priceText() const { return price.isNull() ? "" : asText(price.json()).value_or(""); }

StoreResponse StoreResponse::fromJson(const Json& map) {
  requireMap(map, "StoreResponse");
  StoreResponse reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  const Json* list = findKey(map, "data");
  // A missing key, null and any other type all throw, unlike the cart, where missing or null items
  // mean an empty cart. An empty list is accepted and gives a reply with no products.
  if (!list || !list->is_array()) throw JsonReadError("\"data\": a list is required");
  for (const Json& element : *list) reply.data.push_back(StoreData::fromJson(element));
  return reply;
}

Json StoreResponse::toJson() const {
  Json list = Json::array();
  for (const auto& product : data) list.push_back(product.toJson());
  return Json{{"status", status}, {"message", message}, {"data", std::move(list)}};
}

}  // namespace app::models
