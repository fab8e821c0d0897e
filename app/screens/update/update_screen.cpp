/*
 * Lays out a centred column with the logo, the request to update and a button that opens the store
 * listing; the page holds no state and reads nothing from its context.
 */
#include "app/screens/update/update_screen.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/style_helper.h"
#include "app/screens/opening/button_styles.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

// The press handler cannot wait for the asynchronous openStoreListing(), so it detaches the call
// and returns at once. Its outcome is not looked at here and the page does not change, so the
// button can be pressed again when the user comes back.
ViewRef UpdateScreen::build(BuildContext&) const {
  return Scaffold({.body = Center({.child = Column({
                       .mainAxisAlignment = MainAxisAlignment::center,
                       .children = {
                           SizedBox({.width = 300, .child = Image::asset(AssetHelper::appLogo().path)}),
                           Text("Kindly update to the latest version from App Store",
                                {.style = TextStyle{.fontSize = 20, .fontWeight = FontWeight::w500}, .textAlign = TextAlign::center}),
                           SizedBox({.height = 20}),
                           ElevatedButton({.onPressed = [] { UIHelper::openStoreListing().detach(); },
                                           .style = toButtonStyle(StyleHelper::primaryButtonStyle()),
                                           .child = Text("Update", {.style = TextStyle{.color = Colors::white,
                                                                                       .fontSize = 20,
                                                                                       .fontWeight = FontWeight::normal}})}),
                       }})})});
}

}  // namespace app
