/*
 * Lays out a welcome page as one column: a picture on top, the greeting lines, and a button that
 * moves on to the opening screen. Pictures are found by joining the folder given to the
 * constructor with fixed file names, so each folder must hold the same set. The button's colour
 * comes from the flavor configuration, not from the folder.
 */
#include "app/screens/opening/creator_welcome_screen.h"

#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/opening/welcome_screen.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef CreatorWelcomeScreen::build(BuildContext& context) const {
  const Color primary(FlavorConfig::instance().primaryColor);
  // The folder is put straight before the file name, so it has to end in a slash. The lambda is
  // used only during this build, which makes holding this enough.
  auto divider = [this](const char* file) { return Image::asset(imageFolder + file, {.width = 40, .height = 20}); };
  // Only the picture is expanded, so it gives way first: the rows below keep their own heights and
  // it fills what is left, cropped by the cover fit rather than stretched.
  return Scaffold(
      {.body = Column(
           {.crossAxisAlignment = CrossAxisAlignment::stretch,
            .children = {
                Expanded({.child = Image::asset(imageFolder + "welcome_image.png", {.fit = BoxFit::cover})}),
                SizedBox({.height = 20}),
                Text("Welcome to", {.style = TextStyle{.color = Colors::black, .fontSize = 24}, .textAlign = TextAlign::center}),
                Text("Saldremont", {.style = TextStyle{.fontSize = 50, .fontWeight = FontWeight::w500}, .textAlign = TextAlign::center}),
                Row({.mainAxisAlignment = MainAxisAlignment::center,
                     .children = {divider("divider_start.png"), SizedBox({.width = 8}),
                                  Text("Vlogs", {.style = TextStyle{.color = Color(0xFFFF0034), .fontSize = 40,
                                                                    .fontWeight = FontWeight::w900}}),
                                  SizedBox({.width = 8}), divider("divider_end.png")}}),
                SizedBox({.height = 20}),
                Padding({.padding = EdgeInsets{20, 0, 20, 80},
                         .child = SizedBox({.key = ValueKey<std::string>("Get Started"),
                                            .height = 50,
                                            .child = ElevatedButton(
                                                {.onPressed = [&context] { moveTo(context, openingScreen()); },
                                                 .style = ButtonStyle{.backgroundColor = primary, .borderRadius = BorderRadius::circular(30)},
                                                 .child = Text("Get Started", {.style = TextStyle{.color = Colors::white, .fontSize = 16}})})})}),
            }}),
       .backgroundColor = Colors::white});
}

}  // namespace app
