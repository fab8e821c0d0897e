/*
 * Converts notes PDFs, their categories and the reply that wraps either of them between JSON and
 * structs. Reading is lenient about gaps: absent or null keys leave members unset, but a value of
 * the wrong type fails, and a failure in one item of the list fails the reply. The purchase status
 * is the exception, as it accepts a value of another type and is held as text.
 */
#include "app/models/content/notes2_pdf_data.h"

#include "app/models/catalogue/carried_value.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

Notes2Pdfdata Notes2Pdfdata::fromJson(const Json& map) {
  requireMap(map, "Notes2Pdfdata");
  Notes2Pdfdata pdf;
  pdf.id = requireTextOrNull(map, "id");
  pdf.title = requireTextOrNull(map, "title");
  pdf.pdfLink = requireTextOrNull(map, "pdf_link");
  pdf.demoPdf = requireTextOrNull(map, "demo_pdf");
  pdf.saveFlag = requireTextOrNull(map, "save_flag");
  pdf.freeStatus = requireTextOrNull(map, "free_status");
  pdf.mrp = requireTextOrNull(map, "mrp");
  pdf.price = requireTextOrNull(map, "price");
  pdf.image = requireTextOrNull(map, "image");
  pdf.priceKicker = requireTextOrNull(map, "price_kicker");
  pdf.validity = requireTextOrNull(map, "validity");
  // Taking the text form lets the number 1 and the text "1" compare alike. An absent key gives the
  // text "null", so test for that text and not for an empty string.
  pdf.purchasedStatus = textForm(readAny(map, "purchased_status"));
  return pdf;
}

Json Notes2Pdfdata::toJson() const {
  // Unset members become JSON null, but the purchase status is written as a string: an absent
  // status goes out as the text "null".
  return Json{{"id", orNull(id)},
              {"title", orNull(title)},
              {"pdf_link", orNull(pdfLink)},
              {"demo_pdf", orNull(demoPdf)},
              {"save_flag", orNull(saveFlag)},
              {"free_status", orNull(freeStatus)},
              {"mrp", orNull(mrp)},
              {"price", orNull(price)},
              {"image", orNull(image)},
              {"price_kicker", orNull(priceKicker)},
              {"validity", orNull(validity)},
              {"purchased_status", purchasedStatus}};
}

Notes2CategoryData Notes2CategoryData::fromJson(const Json& map) {
  requireMap(map, "Notes2CategoryData");
  return {requireTextOrNull(map, "category")};
}

Json Notes2CategoryData::toJson() const { return Json{{"category", orNull(category)}}; }

template <class Item>
Notes2Envelope<Item> Notes2Envelope<Item>::fromJson(const Json& map) {
  requireMap(map, "Notes2Envelope");
  Notes2Envelope reply;
  reply.status = requireIntOrNull(map, "status");
  reply.msg = requireTextOrNull(map, "msg");
  // The list is read only when there is something other than null to read. An empty list still
  // counts as set, which keeps it apart from an absent one.
  if (const Json* data = findKey(map, "data"); data && !data->is_null()) reply.data = home::requireRecords<Item>(map, "data");
  reply.message = requireTextOrNull(map, "message");
  return reply;
}

template <class Item>
Json Notes2Envelope<Item>::toJson() const {
  Json map{{"status", orNull(status)}, {"msg", orNull(msg)}};
  // An unset list leaves the key out, while the other members are written as null when unset.
  if (data) map["data"] = home::recordsJson(*data);
  map["message"] = orNull(message);
  return map;
}

// The template bodies are in this source file, so each item type used elsewhere has to be
// instantiated here, or its envelope will not link.
template struct Notes2Envelope<Notes2CategoryData>;
template struct Notes2Envelope<Notes2Pdfdata>;

}  // namespace app::models
