#pragma once

#include <optional>

#include "app/models/content/study_material_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateless_view.h"

namespace app {

struct BooksCardOptions {
  models::StudyMaterialData item;
  // A book sold elsewhere: its button visits the shop page; no price, no share.
  bool isExternal = false;
  std::optional<int> titleMaxLines{};  // none: unlimited
};

// A book with its cover: the title, the price when it must be bought, and "View", "Buy Now" or
// the external book's button, with "View Demo" when there is a sample. Only the buttons act.
class BooksCard final : public engine::StatelessView, public BooksCardOptions {
 public:
  explicit BooksCard(BooksCardOptions options) : BooksCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  bool isOpen() const;          // bought or free
  bool showsPrice() const;      // neither external, free nor bought, and priced above 0
};

// The purchase "Buy Now" hands to the payment flow.
models::CommonPaymentModel bookPurchase(const models::StudyMaterialData& item);

}  // namespace app
