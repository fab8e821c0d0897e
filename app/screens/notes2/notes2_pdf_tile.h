#pragma once

#include "app/models/content/notes2_pdf_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// One notes PDF: with its cover when it has one, its title and share link, its price unless it
// counts as free, and its actions: "View PDF" when open, else "View Demo" (when there is a
// sample) and "Buy".
class Notes2PdfTile final : public engine::StatelessView {
 public:
  explicit Notes2PdfTile(models::Notes2Pdfdata pdf) : pdf(std::move(pdf)) {}
  models::Notes2Pdfdata pdf;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The price read as a whole number; none when it is absent or not one ("99.50").
std::optional<long long> wholePrice(const models::Notes2Pdfdata& pdf);
// Free on the tile: free status "1", or a whole price of 0 or less.
bool isFreeForDisplay(const models::Notes2Pdfdata& pdf);
// Opens at once: free status "1", bought, or a whole price below 1.
bool isOpenPdf(const models::Notes2Pdfdata& pdf);
// The purchase "Buy" hands to the payment flow; none when the title, price, kicker or list
// price is missing, since such a PDF cannot be sold.
std::optional<models::CommonPaymentModel> notes2Purchase(const models::Notes2Pdfdata& pdf);

}  // namespace app
