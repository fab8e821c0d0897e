#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// The study material or book offered with a course, as the sheet shows it.
struct MaterialOffer {
  std::string image, title, price;
  std::string discountPrice;  // study material only: shown in grey after the price
  bool operator==(const MaterialOffer&) const = default;
};

enum class MaterialChoice { skip, add };

// "Get special discount on book(s)": the offer's picture, title and price, then "Skip" and
// "Add", each closing the sheet with its choice.
class MaterialSelectionSheet final : public engine::StatelessView {
 public:
  explicit MaterialSelectionSheet(MaterialOffer offer) : offer(std::move(offer)) {}
  MaterialOffer offer;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
