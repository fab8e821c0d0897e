#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

struct SearchProductModel;

// One product of the store, shipped to the student. Texts are required unless optional; `price`
// is carried as it arrived (number or text) and its text form is what the order charges. A
// missing required key, one of another type or a `datetime` that is no date-time fails the read
// (JsonReadError).
struct StoreData {
  std::string id, title;
  std::optional<std::string> slugifytitle;
  JsonValue price;
  std::string priceWithoutShipping, shippingPrice, priceKicker, category, subcategory, image, link, demoPdf, description,
      sizes;
  std::optional<std::string> colors;
  std::string appCategory;
  std::chrono::system_clock::time_point datetime;
  std::string status, teacherId;
  std::optional<std::string> disableDiscountCode, isOutOfStock;

  static StoreData fromJson(const Json& map);
  // A product of the search results: missing texts become "", a missing or unreadable date the
  // current time.
  static StoreData fromSearchProduct(const SearchProductModel& product);
  // The twenty-one keys in their order, `datetime` as ISO-8601 text.
  Json toJson() const;

  std::string priceText() const;
  bool isOutOfStockFlag() const { return isOutOfStock == "1"; }
  bool operator==(const StoreData&) const = default;
};

// The store's list reply: `status` and `message` required, every element of `data` a product.
struct StoreResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<StoreData> data;

  static StoreResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const StoreResponse&) const = default;
};

}  // namespace app::models
