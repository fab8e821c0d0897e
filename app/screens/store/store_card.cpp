/*
 * Builds the tappable card for one store product. The stock flag is read once per build and
 * decides both which buttons appear and whether a tap on the card does anything. The button
 * handlers and the card tap push pages through moveTo and carry their own copy of the product, so
 * they never reach back into the card object.
 */
#include "app/screens/store/store_card.h"

#include "app/helpers/page_route.h"
#include "app/helpers/strings.h"
#include "app/models/downloads/course_wise_download_data.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/store/product_info.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef StoreCard::build(BuildContext& context) const {
  // A local copy lets the lambdas below capture the product by value instead of capturing this,
  // which would tie them to the card's lifetime.
  const models::StoreData shown = product;
  const bool outOfStock = shown.isOutOfStockFlag();
  // Shared by "Buy Now" and the card tap, so both lead to the same page. The context is held by
  // reference and must still be alive when the tap comes.
  auto open = [&context, shown] { moveTo(context, std::make_shared<ProductInfo>(shown)); };
  ViewRef actions;
  if (outOfStock) {
    actions = PrimaryButton({.onPressed = [] {}, .text = "Out Of Stock", .isFullWidth = true, .isDisabled = true});
  } else {
    Views buttons{Expanded({.child = PrimaryButton({.onPressed = open, .text = Strings::buy({.suffix = " Now"}), .isFullWidth = true})})};
    // Without a sample the single Expanded button fills the row; with one, two Expanded buttons
    // share what the 10-wide gap leaves.
    if (!shown.demoPdf.empty()) {
      buttons.push_back(SizedBox({.width = 10}));
      buttons.push_back(Expanded({.child = SecondaryButton({.onPressed =
                                                                [&context, shown] {
                                                                  // The last argument is empty because no save flag is
                                                                  // taken from a store product; the books card passes
                                                                  // its own in that place.
                                                                  moveTo(context, std::make_shared<MyPDFViewer>(
                                                                                      models::CourseWiseDownloadData::others(),
                                                                                      shown.title, shown.id, shown.demoPdf, std::nullopt));
                                                                },
                                                            .text = "View Demo",
                                                            .isFullWidth = true})}));
    }
    actions = Row({.children = std::move(buttons)});
  }
  ViewRef card = Card({.color = Colors::white,
                       .margin = EdgeInsets::symmetric(10, 6),
                       .borderRadius = BorderRadius::circular(12),
                       .child = Padding({.padding = EdgeInsets::all(10),
                                         .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .mainAxisSize = MainAxisSize::min,
                                                          .children = {ImageBuilder({.imageUrl = shown.image, .aspectRatio = 16.0 / 9.0}),
                                                                       SizedBox({.height = 8}),
                                                                       Text(shown.title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold},
                                                                                          .textAlign = TextAlign::center}),
                                                                       SizedBox({.height = 8}), actions}})})});
  // The key comes from the product id, so id "42" gives "store-card-42".
  return GestureDetector({.key = ValueKey<std::string>("store-card-" + shown.id),
                          .onTap = [open, outOfStock] {
                            if (!outOfStock) open();
                          },
                          .child = card});
}

}  // namespace app
