/*
 * Lets the user tick add-ons and keeps a total in step with the ticks. The one piece of state is a
 * list of item indices: toggle changes it inside setState, and the rebuild derives the checkboxes
 * and the total from it. "Proceed to Payment" turns the indices back into items and pops the sheet
 * with them.
 */
#include "app/screens/course_purchase/upsell_sheet.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/models/catalogue/carried_value.h"
#include "app/screens/course_purchase/purchase_sheet_parts.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

namespace {

using models::textOrBlank;

// Text that isn't a number counts as 0, so a blank price adds nothing to the total and doesn't
// stop it from being shown.
double amountOf(const std::string& text) { return platform::tryParseDouble(text).value_or(0); }

class UpSellSheetState final : public State<UpSellSheet> {
 public:
  ViewRef build(BuildContext& context) override {
    Views children;
    for (int index = 0; index < static_cast<int>(view().items.size()); ++index) children.push_back(itemRow(index));
    children.push_back(Divider(DividerOptions{}));
    children.push_back(Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                            .children = {Text("Total Amount:", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}),
                                         Text("₹" + UpSellSheet::totalText(view().startingAmount, ticked()),
                                              {.key = ValueKey<std::string>("upsell-total"),
                                               .style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})}}));
    children.push_back(SizedBox({.height = 12}));
    // The ticked items are gathered when the button is pressed, not when it is built.
    children.push_back(PrimaryButton({.onPressed = [this, &context] { Navigator::of(context).pop(ticked()); },
                                      .text = "Proceed to Payment",
                                      .isFullWidth = true}));
    return paddedColumn(std::move(children));
  }

 private:
  ViewRef itemRow(int index) {
    const auto& item = view().items[static_cast<std::size_t>(index)];
    const bool isTicked = std::find(chosen_.begin(), chosen_.end(), index) != chosen_.end();
    Views prices{Text("₹" + textOrBlank(item.price()), {.style = TextStyle{.fontWeight = FontWeight::bold}})};
    // The texts are compared, not the amounts, so "500" and "500.00" count as different.
    if (textOrBlank(item.price()) != textOrBlank(item.discountPrice())) {
      prices.push_back(SizedBox({.width = 6}));
      prices.push_back(struckText("₹" + textOrBlank(item.mrp())));
    }
    ViewRef details = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                              .mainAxisSize = MainAxisSize::min,
                              .children = {Text(textOrBlank(item.title()), {.maxLines = 2, .overflow = TextOverflow::ellipsis}),
                                           Row({.children = std::move(prices)})}});
    // A tap on the row asks for the opposite of the state it was built with, while the checkbox
    // passes its own new value; both end in toggle.
    return GestureDetector(
        {.key = ValueKey<std::string>("upsell-row-" + std::to_string(index)),
         .onTap = [this, index, isTicked] { toggle(index, !isTicked); },
         .child = Padding({.padding = EdgeInsets::symmetric(0, 6),
                           .child = Row({.children = {Checkbox({.key = ValueKey<std::string>("upsell-check-" + std::to_string(index)),
                                                                .value = isTicked,
                                                                .onChanged = [this, index](bool on) { toggle(index, on); }}),
                                                      ImageBuilder({.imageUrl = textOrBlank(item.image()), .height = 50, .width = 80}),
                                                      SizedBox({.width = 10}), Expanded({.child = details})}})})});
  }

  // Erasing before adding keeps an index in the list at most once, even if the same row is
  // switched on twice. From {0, 2}, switching 0 on again gives {2, 0}, so it moves to the end.
  void toggle(int index, bool on) {
    setState([this, index, on] {
      std::erase(chosen_, index);
      if (on) chosen_.push_back(index);
    });
  }

  std::vector<models::UpsellItem> ticked() const {
    std::vector<models::UpsellItem> items;
    // The indices are used without a range check, which relies on the item list not getting
    // shorter while ticks are held.
    for (int index : chosen_) items.push_back(view().items[static_cast<std::size_t>(index)]);
    return items;
  }

  std::vector<int> chosen_;  // in the order ticked
};

}  // namespace

// Fractions are summed before rounding: "100.4" and an add-on of "50.4" make 150.8 and show as
// "151", where rounding each first would give 150.
std::string UpSellSheet::totalText(const std::string& startingAmount, const std::vector<models::UpsellItem>& ticked) {
  double total = amountOf(startingAmount);
  for (const auto& item : ticked) total += amountOf(textOrBlank(item.price()));
  // Rounding first sends halves away from zero, so 2.5 becomes "3"; the format alone would round
  // an exact half to the even number and print "2".
  return fmt::format("{:.0f}", std::round(total));
}

std::unique_ptr<StateBase> UpSellSheet::createState() const { return std::make_unique<UpSellSheetState>(); }

}  // namespace app
