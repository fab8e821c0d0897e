/*
 * Lays out a panel of fixed height with a title and up to two tappable pictures centred in a row.
 * The two flags alone decide which pictures appear. The handlers are passed on without a test, so
 * a caller that sets a flag should set its handler too.
 */
#include "app/ui/sheets/pdf_option_bottom_sheet.h"

#include "app/helpers/asset_helper.h"
#include "app/ui/screen_context.h"
#include "engine/widgets/content.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

ViewRef PdfOptionBottomSheet::build(BuildContext& context) const {
  // Six percent of the screen height: 48 in a window 800 high.
  const double side = UIHelper::units(context, 6);
  auto picture = [side](const AssetImage& asset, std::function<void()> onTap) -> ViewRef {
    // The parameter is a copy of the view's handler, so moving from it leaves the view able to
    // build again.
    return GestureDetector({.onTap = std::move(onTap), .child = Image::asset(asset.path, {.width = side, .height = side})});
  };
  Views pdfs;
  if (showFirstPdf) pdfs.push_back(picture(AssetHelper::viewPdfOne(), onFirstPdf));
  if (showSecondPdf) {
    // The gap is added only between two pictures; beside a lone second picture it would push it
    // off centre.
    if (showFirstPdf) pdfs.push_back(SizedBox({.width = 30}));
    pdfs.push_back(picture(AssetHelper::viewPdfTwo(), onSecondPdf));
  }
  return Container({.height = 200,
                    .decoration = BoxDecoration{.color = Color(0xFFFAFAFA), .borderRadius = BorderRadius{.topLeft = 20, .topRight = 20}},
                    .child = Column({.children = {
                                         SizedBox({.height = 20}),
                                         Text("View PDF", {.style = TextStyle{.color = Color(0xFF888888), .fontSize = 14, .fontWeight = FontWeight::w500}}),
                                         SizedBox({.height = 30}),
                                         Row({.mainAxisAlignment = MainAxisAlignment::center, .children = std::move(pdfs)}),
                                     }})});
}

}  // namespace app
