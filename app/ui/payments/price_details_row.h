#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// A price line: the label on the left, "₹" and the amount on the right; emphasised for totals.
class PriceDetailsRow final : public engine::StatelessView {
 public:
  PriceDetailsRow(std::string label, std::string amount, bool emphasised = false)
      : label(std::move(label)), amount(std::move(amount)), emphasised(emphasised) {}
  std::string label, amount;
  bool emphasised;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
