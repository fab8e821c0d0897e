#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One notes category; an absent or null "category" reads as "".
struct DynamicNotesCategoryDataModel {
  std::string category;

  static DynamicNotesCategoryDataModel fromJson(const Json& map);
  Json toJson() const;  // {"category": ...}
  bool operator==(const DynamicNotesCategoryDataModel&) const = default;
};

// One note. "id", "title", "pdf_link" and "save_flag" are required text; the others are text,
// absent or null. Anything else fails the whole reply (JsonReadError).
struct DynamicNotesDataModel {
  std::string id;  // the item id of a purchase
  std::string title;
  std::string pdfLink;
  std::string saveFlag;
  std::optional<std::string> freeStatus;  // kept; no decision reads it
  std::optional<std::string> price;       // "0", empty or none: free
  std::optional<std::string> priceKicker;
  std::optional<std::string> validity;
  std::optional<std::string> purchasedStatus;  // "1": bought

  static DynamicNotesDataModel fromJson(const Json& map);
  Json toJson() const;  // the nine keys, "id" … "purchased_status"
  bool operator==(const DynamicNotesDataModel&) const = default;
};

// The replies of the notes categories and of one category's notes. Strict: "status" a whole
// number, "msg" and "message" text, "data" a list of maps.
template <class Item>
struct DynamicNotesEnvelope {
  std::int64_t status = 0;
  std::string msg;
  std::vector<Item> data;
  std::string message;

  static DynamicNotesEnvelope fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data", "message"
  bool operator==(const DynamicNotesEnvelope&) const = default;
};

using DynamicNotesCategoryResponseModel = DynamicNotesEnvelope<DynamicNotesCategoryDataModel>;
using DynamicNotesResponseModel = DynamicNotesEnvelope<DynamicNotesDataModel>;

}  // namespace app::models
