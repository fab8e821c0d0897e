#pragma once

#include "app/models/json_read.h"

namespace app::models {

// A book offered with a course. Every value is carried as it arrived; nothing is checked.
struct BookModel {
  JsonValue id, title, price, priceWithoutShipping, shippingPrice, priceKicker, category, subcategory, image, link,
      demoPdf, description, sizes, colors, appCategory, datetime, status, sortingparam, teacherId;

  static BookModel fromJson(const Json& map);
  // The nineteen keys, "id" … "teacher_id".
  Json toJson() const;
  bool operator==(const BookModel&) const = default;
};

}  // namespace app::models
