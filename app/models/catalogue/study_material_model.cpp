/*
 * Maps study material to and from JSON with a single key table, used by readCarried for reading
 * and by writeFields for writing.
 */
#include "app/models/catalogue/study_material_model.h"

#include "app/models/catalogue/carried_fields.h"

namespace app::models {

namespace {

using S = StudyMaterialModel;
// Each row has a member pointer, so no field needs code of its own; a new key takes a member and a
// row, placed where it should appear in the output.
const JsonField<S> kFields[] = {
    {"id", &S::id},
    {"title", &S::title},
    {"title_hi", &S::titleHi},
    {"image", &S::image},
    {"pdf_link", &S::pdfLink},
    {"demo_pdf", &S::demoPdf},
    {"category", &S::category},
    {"sortingparam", &S::sortingparam},
    {"type", &S::type},
    {"free_status", &S::freeStatus},
    {"enable", &S::enable},
    {"save_flag", &S::saveFlag},
    {"price", &S::price},
    {"price_kicker", &S::priceKicker},
    {"validity", &S::validity},
    {"app_category", &S::appCategory},
    {"teacher_id", &S::teacherId},
    {"discount_price", &S::discountPrice},
};

}  // namespace

// Makes no requireMap call and no typed reads, so this function adds no check before the table is
// applied.
StudyMaterialModel StudyMaterialModel::fromJson(const Json& map) {
  StudyMaterialModel material;
  readCarried<S>(map, material, kFields);
  return material;
}

Json StudyMaterialModel::toJson() const { return writeFields<S>(*this, kFields); }

}  // namespace app::models
