/*
 * Shows a code as a row of cells laid over one real text field. Typing changes the field's
 * controller, whose listener asks for a rebuild, and cellViews() then reads the text again and
 * gives each cell its character. The controller is the only home of the text; the state holds just
 * a fallback focus node and the listener handle.
 */
#include "app/ui/inputs/pin_code_field.h"

#include <algorithm>

#include "engine/views/theme.h"
#include "engine/widgets/content.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text_field.h"

using namespace engine;

namespace app {

namespace {

class PinCodeFieldState final : public State<PinCodeField> {
 public:
  void initState() override { listen(); }

  void didUpdateView(const PinCodeField& old) override {
    // The cells have to follow the controller now in the view; an unchanged one keeps the listener
    // it has.
    if (old.controller != view().controller) listen();
  }

  ViewRef build(BuildContext& context) override {
    const PinCodeField& field = view();
    const auto& look = field.look;
    // At least one cell: a length of 0 would make the width below 0 * 50 + (-1) * 8 = -8.
    const int length = std::max(1, field.length);
    // The narrowest row, with the smallest gaps: four cells of 50 need 4 * 50 + 3 * 8 = 224.
    const double cells = length * look.width + (length - 1) * PinCodeField::minCellGap;
    // The screen and maxWidth cap the row, but the cells' own need wins. On a screen 400 wide,
    // four default cells get max(224, min(400, 300)) = 300, while six need 340 and get 340.
    const double width = std::max(cells, std::min(MediaQuery::of(context).size.width, field.maxWidth));
    // The fallback node lives in the state, so the focus is not lost when the view is rebuilt.
    FocusNode* focus = field.focusNode ? field.focusNode : &ownFocus_;
    // Half the shorter side is the limit, so the inset cannot pass the cell's middle. The defaults
    // give min(10, 25) = 10 and a field of 30 by 30; a radius of 25 would leave 0, which the lower
    // bound of 1 below prevents.
    const double inset = std::min(look.radius, std::min(look.width, look.height) / 2);

    // The field sits beneath the first cell, inside its rounded corners: it takes the keys while
    // the cells show what it holds.
    ViewRef input = TextField({.controller = field.controller,
                               .focusNode = focus,
                               .decoration = {.counterText = ""},
                               .keyboardType = TextInputType::number,
                               .style = TextStyle{.color = Colors::transparent},
                               .maxLength = length,
                               .inputFormatters = {TextInputFormatters::digitsOnly(),
                                                   TextInputFormatters::lengthLimiting(static_cast<std::size_t>(length))},
                               .onChanged = field.onChanged,
                               .onSubmitted = [submitted = field.onSubmitted](const std::string&) {
                                 if (submitted) submitted();
                               }});
    // The handler keeps a raw pointer, so a focus node given by the caller must outlive this view.
    ViewRef row = GestureDetector({.onTap = [focus] { focus->requestFocus(); },
                                   .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween, .children = cellViews(length)})});
    return SizedBox({.width = width,
                     .height = look.height,
                     .child = Stack({.children = {Positioned({.left = inset, .top = inset, .width = std::max(1.0, look.width - 2 * inset),
                                                             .height = std::max(1.0, look.height - 2 * inset), .child = input}),
                                                 Positioned::fill(row)}})});
  }

 private:
  void listen() {
    if (!view().controller) return;
    changes_ = view().controller->addListener([this] {
      // An empty setState is enough, as the rebuild reads the text from the controller. The check
      // skips changes that arrive when the state is no longer mounted.
      if (mounted()) setState([] {});
    });
  }

  Views cellViews(int length) const {
    const PinCodeField& field = view();
    const auto& look = field.look;
    // The conditional makes a temporary string, which the const reference keeps alive to the end
    // of the method.
    const std::string& text = field.controller ? field.controller->text() : std::string();
    std::optional<Border> border;
    // An error changes the colour but keeps the look's border width; a look without a border gets
    // a red one of width 1, so the error still shows.
    if (field.hasError)
      border = Border::all(BorderSide{.color = PinCodeField::errorColor, .width = look.border ? look.border->width : 1});
    else if (look.border)
      border = Border::all(*look.border);
    Views cells;
    for (int i = 0; i < length; ++i) {
      // One byte for each cell, which is enough for digits. Cells past the end stay blank: "12" in
      // four cells gives 1, 2 and two blanks.
      const std::string digit = static_cast<std::size_t>(i) < text.size() ? text.substr(static_cast<std::size_t>(i), 1) : "";
      cells.push_back(Container({.key = ValueKey<int>(i),
                                 .width = look.width,
                                 .height = look.height,
                                 .decoration = BoxDecoration{.color = look.fillColor.value_or(Colors::transparent),
                                                             .borderRadius = BorderRadius::circular(look.radius),
                                                             .border = border},
                                 .child = Center(Text(digit, {.style = look.textStyle}))}));
    }
    return cells;
  }

  FocusNode ownFocus_;
  ListenerHandle changes_;
};

}  // namespace

std::unique_ptr<StateBase> PinCodeField::createState() const { return std::make_unique<PinCodeFieldState>(); }

}  // namespace app
