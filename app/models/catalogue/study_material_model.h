#pragma once

#include "app/models/json_read.h"

namespace app::models {

// Study material offered with a course. Every value is carried as it arrived; nothing is checked.
struct StudyMaterialModel {
  JsonValue id, title, titleHi, image, pdfLink, demoPdf, category, sortingparam, type, freeStatus, enable, saveFlag,
      price, priceKicker, validity, appCategory, teacherId, discountPrice;

  static StudyMaterialModel fromJson(const Json& map);
  // The eighteen keys, "id" … "discount_price".
  Json toJson() const;
  bool operator==(const StudyMaterialModel&) const = default;
};

}  // namespace app::models
