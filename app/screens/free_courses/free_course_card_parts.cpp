/*
 * Builds the box, title and button row of a free-class card without knowing any course data; the
 * caller supplies the texts and what the buttons do.
 */
#include "app/screens/free_courses/free_course_card_parts.h"

#include "app/ui/buttons.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::free_courses {

// Without a height the box is left to fit its child.
ViewRef classBox(ViewRef child, std::optional<double> height) {
  return Container({.height = height,
                    .padding = EdgeInsets::symmetric(10, 5),
                    .margin = EdgeInsets::symmetric(10, 7),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(12),
                                                .border = Border::all(BorderSide{Color(0xFFD4D4D4), 1})},
                    .child = std::move(child)});
}

ViewRef classTitle(const std::string& title) {
  return Text(title, {.style = TextStyle{.color = Color(0xFF333333), .fontSize = 15, .fontWeight = FontWeight::bold},
                      .maxLines = 2,
                      .overflow = TextOverflow::ellipsis});
}

ViewRef classButtons(std::function<void()> onWatch, std::function<void()> onPdf) {
  Views buttons{PrimaryButton({.onPressed = std::move(onWatch),
                               .text = "Watch ",
                               .leading = Icon(Icons::playArrow, {.size = 14, .color = Colors::white}),
                               .fontSize = 12})};
  // An empty function means there is no PDF. It is tested before the move below, since a
  // moved-from function may no longer tell.
  if (onPdf) {
    // The gap is added together with the second button, so a lone Watch button has no stray space
    // after it.
    buttons.push_back(SizedBox({.width = 10}));
    buttons.push_back(SecondaryButton({.onPressed = std::move(onPdf), .text = "View PDF", .fontSize = 12}));
  }
  return Row({.children = std::move(buttons)});
}

}  // namespace app::free_courses
