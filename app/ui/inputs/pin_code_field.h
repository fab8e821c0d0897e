#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/widgets/decoration.h"
#include "engine/widgets/focus.h"
#include "engine/widgets/text_input.h"

namespace app {

// The look of one code cell.
struct PinCellLook {
  double width = 50;
  double height = 50;
  engine::TextStyle textStyle{.color = engine::Colors::black, .fontSize = 22};
  std::optional<engine::Color> fillColor{};
  std::optional<engine::BorderSide> border{engine::BorderSide{.color = engine::Color(0x80000000), .width = 0.7}};
  double radius = 10;
  bool operator==(const PinCellLook&) const = default;
};

struct PinCodeFieldOptions {
  engine::TextEditingController* controller = nullptr;  // required
  engine::FocusNode* focusNode = nullptr;              // none: the field keeps its own
  int length = 4;
  PinCellLook look{};
  // The widest the row of cells may be; it never gets narrower than its cells.
  double maxWidth = 300;
  // Draws every cell's outline red.
  bool hasError = false;
  std::function<void(const std::string&)> onChanged{};
  // Enter in the field.
  std::function<void()> onSubmitted{};
};

// A one-time-code entry: `length` cells that show the typed digits, one each. The typing goes
// to a numeric field beneath the cells (digits only, at most `length` of them); a tap on the
// cells moves the focus there.
class PinCodeField final : public engine::StatefulView, public PinCodeFieldOptions {
 public:
  static constexpr double minCellGap = 8;
  static constexpr engine::Color errorColor = engine::Colors::red;

  explicit PinCodeField(PinCodeFieldOptions options) : PinCodeFieldOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
