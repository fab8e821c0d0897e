/*
 * Converts study-material items and their list reply between JSON and structs. One key-to-member
 * table drives both directions for an item, whose values stay loosely typed, while the reply
 * around it reads each key through a typed require call that throws on a mismatch.
 */
#include "app/models/content/study_material_data.h"

#include "app/models/catalogue/carried_fields.h"
#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

using S = StudyMaterialData;
// Both fromJson and toJson walk this table, so a new member needs a row here; without one it is
// neither read nor written, and nothing reports it.
const JsonField<S> kFields[] = {
    {"id", &S::id},
    {"title", &S::title},
    {"image", &S::image},
    {"pdf_link", &S::pdfLink},
    {"demo_pdf", &S::demoPdf},
    {"free_status", &S::freeStatus},
    {"price", &S::price},
    {"save_flag", &S::saveFlag},
    {"purchased_status", &S::purchasedStatus},
    {"emi_price", &S::emiPrice},
};

}  // namespace

StudyMaterialData StudyMaterialData::fromJson(const Json& map) {
  requireMap(map, "StudyMaterialData");
  StudyMaterialData item;
  readCarried<S>(map, item, kFields);
  return item;
}

Json StudyMaterialData::toJson() const { return writeFields<S>(*this, kFields); }

StudyMaterialResponse StudyMaterialResponse::fromJson(const Json& map) {
  requireMap(map, "StudyMaterialResponse");
  StudyMaterialResponse reply;
  reply.message = requireText(map, "message");
  reply.status = requireInt(map, "status");
  reply.data = home::requireRecords<StudyMaterialData>(map, "data");
  reply.total = requireInt(map, "total");
  return reply;
}

Json StudyMaterialResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}, {"total", total}};
}

}  // namespace app::models
