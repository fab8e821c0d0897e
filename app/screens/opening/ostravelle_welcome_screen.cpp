/*
 * Shows a picture above a dark block with a greeting, a start button and two links to legal pages.
 * The button stays in the app and moves to the opening screen; the links go through
 * openSitePage(), which joins a path to the membership site's address from the flavor
 * configuration. Nothing is stored between builds, and the handlers made in build() all lean on
 * its context.
 */
#include "app/screens/opening/ostravelle_welcome_screen.h"

#include "app/config/flavor_config.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/ui/gradient_button.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Near white, since the page's ground is black; a default dark text colour would not be readable
// on it.
const TextStyle greeting{.color = Color(0xFFF5F5F5), .fontSize = 24};
// Has no size of its own, so inside the terms line the links take the 14 of the span around them.
const TextStyle link{.color = Colors::white, .fontWeight = FontWeight::w600, .decoration = TextDecoration::underline};

// A page of the membership site, outside the app.
std::function<void()> openSitePage(BuildContext& context, std::string path) {
  // The returned handler outlives this call, so the path is moved into it, while the context is
  // held by reference and must still be there at the tap. The site's address is read at the tap
  // too. It is joined to the path without a separator, so a path starts with its own slash, as
  // "/terms" does.
  return [&context, path = std::move(path)] {
    // The handler returns nothing and can't wait for the link to open, so the result is dropped
    // explicitly; messages about it go to the sink made for this context.
    UIHelper::openLinks(FlavorConfig::instance().membershipSiteUrl + path, UIHelper::messageSinkFor(context)).ignore();
  };
}

}  // namespace

ViewRef OstravelleWelcomeScreen::build(BuildContext& context) const {
  const Color primary(FlavorConfig::instance().primaryColor);
  // The outer column stretches its children across the window and gives the picture the height
  // left over. The inner column is kept to the height of its own rows by MainAxisSize::min. In the
  // terms line only the two link pieces have a tap handler; the "&" between them is plain text in
  // the surrounding style.
  return Scaffold(
      {.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                       .children = {
                           Expanded({.child = Image::asset(welcomeImage, {.fit = BoxFit::cover})}),
                           Padding({.padding = EdgeInsets::all(20),
                                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .mainAxisSize = MainAxisSize::min,
                                                     .children = {
                                                         Text("Welcome to", {.style = greeting, .textAlign = TextAlign::center}),
                                                         Text("Ostravelle 👋", {.style = greeting, .textAlign = TextAlign::center}),
                                                         SizedBox({.height = 20}),
                                                         SizedBox({.key = ValueKey<std::string>("Get Started"),
                                                                   .height = 50,
                                                                   .child = gradientButton({.label = "Get Started",
                                                                                            .labelStyle = TextStyle{.color = Color(0xFF0A0A0A),
                                                                                                                    .fontWeight = FontWeight::w600},
                                                                                            .ground = primary,
                                                                                            .onPressed = [&context] {
                                                                                              // The opening screen is asked for at the tap, so
                                                                                              // building this page doesn't create it.
                                                                                              moveTo(context, openingScreen());
                                                                                            }})}),
                                                         SizedBox({.height = 16}),
                                                         Text("By starting the onboarding you agree to the",
                                                              {.style = TextStyle{.color = Color(0xFFA3A3A3), .fontSize = 14},
                                                               .textAlign = TextAlign::center}),
                                                         RichText(TextSpan{.style = TextStyle{.color = Colors::white, .fontSize = 14},
                                                                           .children = {{.text = "Terms of service ",
                                                                                         .style = link,
                                                                                         .onTap = openSitePage(context, "/terms")},
                                                                                        {.text = "&"},
                                                                                        {.text = " Privacy Policy",
                                                                                         .style = link,
                                                                                         .onTap = openSitePage(context, "/privacy-policy")}}},
                                                                  {.textAlign = TextAlign::center}),
                                                     }})}),
                       }}),
       .backgroundColor = Colors::black});
}

}  // namespace app
