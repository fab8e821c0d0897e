#pragma once

#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One notes PDF. Every key may be absent or null; a present value that is not text fails the
// read (JsonReadError), except `purchased_status`, which keeps the text form of whatever came.
struct Notes2Pdfdata {
  std::optional<std::string> id;  // the item id of a purchase
  std::optional<std::string> title;
  std::optional<std::string> pdfLink;
  std::optional<std::string> demoPdf;   // empty or none: no sample
  std::optional<std::string> saveFlag;  // handed to the PDF viewer
  std::optional<std::string> freeStatus;  // "1": free
  std::optional<std::string> mrp;
  std::optional<std::string> price;  // whole rupees
  std::optional<std::string> image;  // empty or none: the tile without image
  std::optional<std::string> priceKicker;
  std::optional<std::string> validity;
  std::string purchasedStatus = "null";  // "1": bought; "null" when absent

  static Notes2Pdfdata fromJson(const Json& map);
  // The twelve keys, "id" … "purchased_status".
  Json toJson() const;
  bool operator==(const Notes2Pdfdata&) const = default;
};

// One notes-PDF category; "category" is text or absent.
struct Notes2CategoryData {
  std::optional<std::string> category;

  static Notes2CategoryData fromJson(const Json& map);
  Json toJson() const;  // {"category": ...}
  bool operator==(const Notes2CategoryData&) const = default;
};

// The replies of the notes-PDF categories and of one category's PDFs. Every key may be absent;
// a present value of another kind fails the whole reply. "data" absent or null stays unset.
template <class Item>
struct Notes2Envelope {
  std::optional<std::int64_t> status;
  std::optional<std::string> msg;
  std::optional<std::vector<Item>> data;
  std::optional<std::string> message;

  static Notes2Envelope fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data" (only when set), "message"
  bool operator==(const Notes2Envelope&) const = default;
};

using Notes2CategoriesResponse = Notes2Envelope<Notes2CategoryData>;
using Notes2PdfsByCategoryResponse = Notes2Envelope<Notes2Pdfdata>;

}  // namespace app::models
