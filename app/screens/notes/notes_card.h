#pragma once

#include <optional>
#include <string>

#include "app/models/content/dynamic_notes_records.h"
#include "app/models/content/note_card_type.h"
#include "app/models/content/study_material_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// What the notes card reads of its record, whichever kind it is.
struct NotesCardRecord {
  std::string id;
  std::string title;
  std::optional<std::string> pdfLink;
  std::optional<std::string> saveFlag;
  std::optional<std::string> price;  // compared as text, never parsed: "0.00" is not free
  std::optional<std::string> purchasedStatus;

  // Bought, or a price of "0" or blank. The free status plays no part.
  bool isOpen() const;
};

struct NotesCardOptions {
  // One of the two; the study-material record wins when both are given.
  std::optional<models::StudyMaterialData> studyMaterial{};
  std::optional<models::DynamicNotesDataModel> note{};
  // With a type, the card offers its share link.
  std::optional<models::NoteCardType> cardType{};
};

// The card of a PDF that may have to be bought: an open one opens in the PDF viewer on a tap;
// any other shows its price and "Buy Now".
class NotesCard final : public engine::StatelessView, public NotesCardOptions {
 public:
  explicit NotesCard(NotesCardOptions options) : NotesCardOptions(std::move(options)) {}
  NotesCardRecord record() const;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The purchase "Buy Now" hands to the payment flow: a note, whichever record it came from.
models::CommonPaymentModel notesPurchase(const NotesCardRecord& record);

}  // namespace app
