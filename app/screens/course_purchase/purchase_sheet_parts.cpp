/*
 * Gives the purchase sheets a common look through small functions that each return a ready view
 * and keep no state.
 */
#include "app/screens/course_purchase/purchase_sheet_parts.h"

#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef sheetHeading(std::string text) {
  return Padding({.padding = EdgeInsets::symmetric(0, 8),
                  .child = Text(std::move(text), {.style = TextStyle{.color = Colors::black, .fontSize = 18, .fontWeight = FontWeight::bold}})});
}

// The column takes the height of its children and stretches them to the full width; the scroll
// view around it lets a long sheet scroll instead of overflowing.
ViewRef paddedColumn(Views children) {
  return SingleChildScrollView(Padding({.padding = EdgeInsets::all(16),
                                        .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                         .mainAxisSize = MainAxisSize::min,
                                                         .children = std::move(children)})}));
}

ViewRef struckText(std::string text) {
  return Text(std::move(text), {.style = TextStyle{.color = Color(0xFF9E9E9E), .decoration = TextDecoration::lineThrough}});
}

}  // namespace app
