#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One store product of a search reply. All values are texts: eight are required, the others
// may be absent or null; a value of another type fails the read (JsonReadError).
struct SearchProductModel {
  std::string id, title;
  std::optional<std::string> costPrice;
  std::string mrp, price, priceWithoutShipping, shippingPrice;
  std::optional<std::string> priceKicker, attachedCourse, attachedCoursePrice, folderCourse, validity, category,
      subcategory;
  std::string image;
  std::optional<std::string> link, demoPdf;
  std::string description;
  std::optional<std::string> sizes, colors, appCategory, datetime, status, sortingparam, teacherId, routeAccount,
      deleted, slug, isOutOfStock;

  static SearchProductModel fromJson(const Json& map);
  // The twenty-nine keys in their order, "id" … "is_out_of_stock".
  Json toJson() const;
  bool operator==(const SearchProductModel&) const = default;
};

}  // namespace app::models
