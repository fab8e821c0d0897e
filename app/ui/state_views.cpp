#include "app/ui/state_views.h"

#include "app/helpers/asset_helper.h"
#include "engine/widgets/content.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

namespace {

constexpr Color statePageColor = 0xFFFAFAFA;

// The colour belongs to the outer container and the centring happens inside it, so the whole area
// is painted however small the child is.
ViewRef fullArea(ViewRef child) { return SizedBox::expand(Container({.color = statePageColor, .child = Center(std::move(child))})); }

}  // namespace

ViewRef NoData::build(BuildContext&) const {
  // The column is only as tall as its children; the centring in fullArea then puts picture and
  // text in the middle as one block.
  return fullArea(Column({.mainAxisAlignment = MainAxisAlignment::center,
                          .mainAxisSize = MainAxisSize::min,
                          .children = {
                              Image::asset(AssetHelper::pathOf(CommonFile::noData), {.width = 200, .height = 200}),
                              SizedBox({.height = 10}),
                              Text("No content available",
                                   {.style = TextStyle{.color = Color(0xFF222222), .fontSize = 18, .fontWeight = FontWeight::w500},
                                    .textAlign = TextAlign::center}),
                          }}));
}

ViewRef Loading::build(BuildContext&) const { return Center(CircularProgressIndicator({.color = Colors::black})); }

ViewRef Offline::build(BuildContext&) const { return fullArea(Text("Uh Oh!")); }

ViewRef LiveTag::build(BuildContext&) const {
  return Padding({.padding = EdgeInsets::only(0, 10, 0, 0),
                  .child = Container({.width = 50,
                                      .height = 20,
                                      .color = Colors::red,
                                      .alignment = Alignments::center,
                                      .child = Text("Live", {.style = TextStyle{.color = Colors::white}})})});
}

}  // namespace app
