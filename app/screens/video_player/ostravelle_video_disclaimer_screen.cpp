/*
 * Asks for the viewer's age on a black page and hands the answer back through the navigator. The
 * screen keeps no state and decides nothing itself: each button closes it with a boolean, and
 * whoever opened it acts on that result.
 */
#include "app/screens/video_player/ostravelle_video_disclaimer_screen.h"

#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef OstravelleVideoDisclaimerScreen::build(BuildContext& context) const {
  const TextStyle white{.color = Colors::white, .fontSize = 16};
  // One helper builds both buttons, so they differ only in label and result. The boolean is the
  // route's result, and its type must match what the opener waits for.
  auto answer = [&context](const char* label, bool result) -> ViewRef {
    return ElevatedButton({.onPressed = [&context, result] { Navigator::of(context).pop(result); }, .child = Text(label)});
  };
  // The base style sits on the outer span and the inner ones inherit it; only the warning about
  // mature content replaces the colour with grey.
  return Container(
      {.color = Colors::black,
       .child = Column(
           {.mainAxisAlignment = MainAxisAlignment::center,
            .children = {AspectRatio({.aspectRatio = 16.0 / 9.0,
                                      .child = Image::asset("assets/images/flavors/ostravelle/login_disclaimer_alert.png")}),
                         RichText(TextSpan{.style = white,
                                           .children = {TextSpan{.text = "Are you at least "}, TextSpan{.text = "18 years old?"},
                                                        TextSpan{.text = " This video may contain mature content",
                                                                 .style = TextStyle{.color = Colors::grey}}}}),
                         Row({.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                              .children = {answer("No", false), answer("Yes", true)}}),
                         RichText(TextSpan{.style = white,
                                           .children = {TextSpan{.text = "By clicking Yes you declare that you are "},
                                                        TextSpan{.text = "\n18 years or above."}}})}})});
}

}  // namespace app
