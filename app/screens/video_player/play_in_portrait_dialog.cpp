/*
 * Asks which way a video should be played and returns the choice as the dialog's result. Portrait
 * gives true and Landscape false, while the close icon returns no value, so the opener has three
 * outcomes to handle and should not take a missing answer for Landscape.
 */
#include "app/screens/video_player/play_in_portrait_dialog.h"

#include "app/config/flavor_config.h"

#include <limits>
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Infinite width makes the button take all the width its parent allows, so both choices are
// equally wide whatever their labels.
ViewRef choice(BuildContext& context, const char* label, bool result) {
  return Padding({.padding = EdgeInsets::symmetric(16, 6),
                  .child = SizedBox({.width = std::numeric_limits<double>::infinity(),
                                     .child = ElevatedButton({.onPressed = [&context, result] { Navigator::of(context).pop(result); },
                                                              .child = Text(label)})})});
}

}  // namespace

ViewRef PlayInPortraitDialog::build(BuildContext& context) const {
  // The column shrinks to its content; with the default size it would stretch the dialog to the
  // full height available.
  return Dialog(
      {.backgroundColor = Colors::white,
       .borderRadius = BorderRadius::circular(16),
       .child = Column(
           {.mainAxisSize = MainAxisSize::min,
            .children = {Container({.color = Color(FlavorConfig::instance().primaryColor),
                                    .alignment = Alignments::centerRight,
                                    .child = IconButton({.onPressed = [&context] { Navigator::of(context).pop(); },
                                                         .color = Colors::white,
                                                         .child = Icon(Icons::close)})}),
                         Padding({.padding = EdgeInsets::all(16),
                                  .child = Text("View the video In", {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::w600}})}),
                         choice(context, "Portrait", true), choice(context, "Landscape", false), SizedBox({.height = 12})}})});
}

}  // namespace app
