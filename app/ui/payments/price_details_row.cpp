/*
 * Draws one line of a price summary as two texts that share a style, pushed to opposite ends of a
 * row.
 */
#include "app/ui/payments/price_details_row.h"

#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef PriceDetailsRow::build(BuildContext&) const {
  const TextStyle style{.color = Colors::black, .fontSize = emphasised ? 17.0 : 15.0,
                        .fontWeight = emphasised ? FontWeight::bold : FontWeight::normal};
  // The amount is text already: nothing here rounds it or groups its digits.
  return Padding({.padding = EdgeInsets::symmetric(0, 4),
                  .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                .children = {Text(label, {.style = style}), Text("₹" + amount, {.style = style})}})});
}

}  // namespace app
