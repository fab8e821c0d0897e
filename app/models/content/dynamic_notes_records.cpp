/*
 * Reads and writes the notes categories, the notes and the one reply shape that both share. The
 * envelope is a template whose bodies live here, and it leaves the work to the list helpers, which
 * handle its data as items of the chosen type. Required keys stop the read when they are missing,
 * while optional ones end up unset, or as empty text for a category.
 */
#include "app/models/content/dynamic_notes_records.h"

#include "app/models/home/strict_records.h"
#include "app/models/json.h"

namespace app::models {

DynamicNotesCategoryDataModel DynamicNotesCategoryDataModel::fromJson(const Json& map) {
  requireMap(map, "DynamicNotesCategoryDataModel");
  // Absent and null both collapse to empty text, and the difference is lost: {"category": null} is
  // written back as {"category": ""}.
  return {requireTextOrNull(map, "category").value_or("")};
}

Json DynamicNotesCategoryDataModel::toJson() const { return Json{{"category", category}}; }

DynamicNotesDataModel DynamicNotesDataModel::fromJson(const Json& map) {
  requireMap(map, "DynamicNotesDataModel");
  DynamicNotesDataModel note;
  note.id = requireText(map, "id");
  note.title = requireText(map, "title");
  note.pdfLink = requireText(map, "pdf_link");
  note.saveFlag = requireText(map, "save_flag");
  // From here on the keys may be absent or null, which leaves the member unset; a present value
  // that is not text still fails the read.
  note.freeStatus = requireTextOrNull(map, "free_status");
  note.price = requireTextOrNull(map, "price");
  note.priceKicker = requireTextOrNull(map, "price_kicker");
  note.validity = requireTextOrNull(map, "validity");
  note.purchasedStatus = requireTextOrNull(map, "purchased_status");
  return note;
}

Json DynamicNotesDataModel::toJson() const {
  // Unset members are written as null, so a key that was absent on reading is present in the
  // output.
  return Json{{"id", id},
              {"title", title},
              {"pdf_link", pdfLink},
              {"save_flag", saveFlag},
              {"free_status", orNull(freeStatus)},
              {"price", orNull(price)},
              {"price_kicker", orNull(priceKicker)},
              {"validity", orNull(validity)},
              {"purchased_status", orNull(purchasedStatus)}};
}

template <class Item>
DynamicNotesEnvelope<Item> DynamicNotesEnvelope<Item>::fromJson(const Json& map) {
  // Inside the template the bare name means the current instantiation, so data is read as Item.
  // Both item types pass the same label.
  return home::requireListEnvelope<DynamicNotesEnvelope>(map, "DynamicNotesEnvelope");
}

template <class Item>
Json DynamicNotesEnvelope<Item>::toJson() const {
  return home::listEnvelopeJson(*this);
}

// The member bodies are visible only in this source file, so these instantiations supply them to
// other code. An envelope of a new item type needs its own line here or it will not link.
template struct DynamicNotesEnvelope<DynamicNotesCategoryDataModel>;
template struct DynamicNotesEnvelope<DynamicNotesDataModel>;

}  // namespace app::models
