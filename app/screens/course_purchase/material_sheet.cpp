/*
 * Lays one offer out as a padded column whose picture, title and price sit above two equally wide
 * buttons. The sheet keeps no state: pressing a button pops it from the navigator with a
 * MaterialChoice as the result, so acting on the choice is left to the receiver of that result.
 */
#include "app/screens/course_purchase/material_sheet.h"

#include "app/screens/course_purchase/purchase_sheet_parts.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef MaterialSelectionSheet::build(BuildContext& context) const {
  Views price{Text("₹" + offer.price, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})};
  // The prices are texts used as they come. Price "500" with discountPrice "400" gives a bold
  // "₹500" and a grey "₹ 400", neither struck through; an empty discountPrice leaves the bold one
  // alone.
  if (!offer.discountPrice.empty()) {
    price.push_back(SizedBox({.width = 8}));
    price.push_back(Text("₹ " + offer.discountPrice, {.style = TextStyle{.color = Colors::grey, .fontSize = 16}}));
  }
  // Both buttons copy this callback, but the context inside it stays a reference, so it must
  // outlive them.
  auto close = [&context](MaterialChoice choice) { Navigator::of(context).pop(choice); };
  return paddedColumn({sheetHeading("Get special discount on book(s)"), Divider(DividerOptions{}),
                    ImageBuilder({.imageUrl = offer.image, .aspectRatio = 16.0 / 9.0}), SizedBox({.height = 8}),
                    Text(offer.title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}}), SizedBox({.height = 4}),
                    Row({.children = std::move(price)}), SizedBox({.height = 12}),
                    Row({.children = {Expanded({.child = SecondaryButton({.onPressed = [close] { close(MaterialChoice::skip); },
                                                                          .text = "Skip",
                                                                          .isFullWidth = true})}),
                                      SizedBox({.width = 10}),
                                      Expanded({.child = PrimaryButton({.onPressed = [close] { close(MaterialChoice::add); },
                                                                        .text = "Add",
                                                                        .isFullWidth = true})})}})});
}

}  // namespace app
