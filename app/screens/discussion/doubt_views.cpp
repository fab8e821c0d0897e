/*
 * Builds the small views that doubts and comments are put together from: the avatar, the author
 * line, the teacher chip and the picture. They are free functions without state, so what they show
 * depends on their arguments, and taps go to the callback passed in or to the full-screen helper.
 */
#include "app/screens/discussion/doubt_views.h"

#include "app/helpers/date_helpers.h"
#include "app/helpers/text_helpers.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/date_time_value.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::doubt_views {

namespace {

const IconData deleteIcon{0xe1b9, "MaterialIcons", "delete"};
const IconData fullscreenIcon{0xe2cb, "MaterialIcons", "fullscreen"};
const Color grey{0xFF9E9E9E};

}  // namespace

// The letter scales with the circle at half its size: the default 30 gives a font size of 15, and
// 40 gives 20.
ViewRef letterAvatar(const std::string& name, double size) {
  // A post without a stored name still gets a letter.
  const std::string letter = UIHelper::getNameFirsrLater(name.empty() ? std::string_view("?") : std::string_view(name));
  return Container({.width = size,
                    .height = size,
                    .decoration = BoxDecoration{.color = Colors::black, .shape = BoxShape::circle},
                    .alignment = Alignments::center,
                    .child = Text(letter, {.style = TextStyle{.color = Colors::white, .fontSize = size / 2, .fontWeight = FontWeight::bold}})});
}

// An empty name is shown as "Student", while its avatar shows "?" because letterAvatar gets the
// unchanged name. The name is Flexible and limited to one line, so a long one is cut with an
// ellipsis instead of pushing the dot and the age out of the row.
ViewRef authorRow(const std::string& name, models::DoubtMoment postedAt, std::function<void()> onDelete, std::string deleteKey) {
  Views row{letterAvatar(name), SizedBox({.width = 8}),
            Flexible({.child = Text(name.empty() ? "Student" : name,
                                    {.style = TextStyle{.fontSize = 14, .fontWeight = FontWeight::w600}, .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis})}),
            SizedBox({.width = 6}),
            Container({.width = 4, .height = 4, .decoration = BoxDecoration{.color = grey, .shape = BoxShape::circle}}),
            SizedBox({.width = 6}),
            Text(UIHelper::getTimePassed(models::isoLocalText(postedAt)), {.style = TextStyle{.color = grey, .fontSize = 12}})};
  // An empty std::function tests false, so without a callback neither the spacer nor the button is
  // added.
  if (onDelete) {
    // The spacer takes up the free width and so moves the button to the far end.
    row.push_back(Spacer());
    row.push_back(IconButton({.key = ValueKey<std::string>(deleteKey), .onPressed = std::move(onDelete),
                              .child = Icon(deleteIcon, {.size = 20, .color = grey})}));
  }
  return Row({.crossAxisAlignment = CrossAxisAlignment::center, .children = std::move(row)});
}

ViewRef teacherChip(const std::string& name) {
  return Container({.padding = EdgeInsets::symmetric(8, 3),
                    .decoration = BoxDecoration{.color = Color(0xFFEEEEEE), .borderRadius = BorderRadius::circular(10)},
                    .child = Text(name, {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 12}})});
}

// The picture fills the 16:9 box with BoxFit::cover, so whatever exceeds that shape is cut off;
// the button passes the same address on to show it in full.
ViewRef photo(const std::string& url) {
  ViewRef picture = ClipRRect({.borderRadius = BorderRadius::circular(8),
                               .child = Image::network(url, {.fit = BoxFit::cover})});
  // The Builder supplies the BuildContext that the tap handler needs, since photo() itself is not
  // given one. The address is copied into both lambdas because they run after this call has
  // returned.
  ViewRef button = Builder([url](BuildContext& context) -> ViewRef {
    return GestureDetector({.key = ValueKey<std::string>("full-screen-" + url),
                            .onTap = [&context, url] { UIHelper::showFullScreenImage(context, url); },
                            .child = Container({.width = 32,
                                                .height = 32,
                                                .decoration = BoxDecoration{.color = Color(0x99000000), .shape = BoxShape::circle},
                                                .child = Icon(fullscreenIcon, {.size = 20, .color = Colors::white})})});
  });
  return AspectRatio({.aspectRatio = 16.0 / 9.0,
                      .child = Stack({.children = {Positioned::fill(picture),
                                                   Positioned({.top = 8, .right = 8, .child = button})}})});
}

}  // namespace app::doubt_views
