#pragma once

#include <cstdint>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One study-material item (e-book, external book, syllabus, timetable PDF …). Every value is
// carried as it arrived, of any JSON type (absent: null); cards compare `free_status` and
// `purchased_status` through their text form.
struct StudyMaterialData {
  JsonValue id;  // the item id of a purchase
  JsonValue title;
  JsonValue image;    // empty: shown without a picture
  JsonValue pdfLink;  // the document, or an external book's shop page
  JsonValue demoPdf;  // empty: no sample
  JsonValue freeStatus;
  JsonValue price;
  JsonValue saveFlag;  // handed to the PDF viewer unchanged
  JsonValue purchasedStatus;
  JsonValue emiPrice;  // carried, read by no screen

  static StudyMaterialData fromJson(const Json& map);
  // "id", "title", "image", "pdf_link", "demo_pdf", "free_status", "price", "save_flag",
  // "purchased_status", "emi_price".
  Json toJson() const;
  bool operator==(const StudyMaterialData&) const = default;
};

// The reply of the study-material lists. Strict: "message" text, "status" and "total" whole
// numbers, "data" a list of maps; anything else fails the whole reply (JsonReadError).
struct StudyMaterialResponse {
  std::string message;
  std::int64_t status = 0;
  std::vector<StudyMaterialData> data;
  std::int64_t total = 0;  // read, not used

  static StudyMaterialResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const StudyMaterialResponse&) const = default;
};

}  // namespace app::models
