/*
 * Lays a white panel over the lower edge of a picture and puts a title, a subtitle and one button
 * in it. The view keeps no state: build() works out its sizes from the window and hands the press
 * on to openOpening(). Texts and button are inset differently, since the panel itself pads only
 * above and below.
 */
#include "app/screens/onboarding/trevolasko_login_onboarding.h"

#include <algorithm>

#include "app/helpers/asset_helper.h"
#include "app/screens/onboarding/onboarding_button.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {
// Used for both the name in the title and the button's fill, so the two match.
constexpr Color blue = 0xFF2157C5;

// The texts keep off the panel's edges; the button may span it.
ViewRef padded(ViewRef text) { return Padding({.padding = EdgeInsets::symmetric(20, 0), .child = std::move(text)}); }
}  // namespace

// The press handler keeps the context by reference, so it relies on the view still being in place
// when the button is tapped.
ViewRef TrevolaskoLoginOnboarding::build(BuildContext& context) const {
  const Size window = MediaQuery::of(context).size;
  // The panel starts 30 above this line so that the picture, not the page's ground, shows behind
  // its corners, which are rounded by 28. In a window 800 high the picture ends at 480 and the
  // panel runs from 450 to 800. An overlap smaller than the radius would let the ground show
  // through at the corners.
  const double imageHeight = window.height * 0.6;
  // The base style for the whole subtitle; its bold piece adds only a weight and takes colour and
  // size from here.
  const TextStyle subtitle{.color = Color(0x80000000), .fontSize = 16};
  // The picture comes first in the Stack so that the panel covers its lower 30. The panel's
  // content scrolls, as a low window can leave less height than the texts need. The button takes
  // the window's width up to maxButtonWidth: 400 in a window 400 wide, where it touches both
  // edges, and 500 in one 800 wide, where the column centres it.
  return Scaffold(
      {.body = Stack({.children = {
                          Positioned({.left = 0, .top = 0, .right = 0, .height = imageHeight,
                                      .child = Image::asset(AssetHelper::editionFolder() + "onboarding_image.png", {.fit = BoxFit::fill})}),
                          Positioned({.left = 0, .top = imageHeight - 30, .right = 0, .bottom = 0,
                                      .child = Container(
                                          {.padding = EdgeInsets::symmetric(0, 20),
                                           .decoration = BoxDecoration{.color = Colors::white,
                                                                       .borderRadius = BorderRadius{.topLeft = 28, .topRight = 28}},
                                           .child = SingleChildScrollView(Column(
                                               {.crossAxisAlignment = CrossAxisAlignment::center,
                                                .children = {
                                                    padded(RichText(TextSpan{.style = TextStyle{.color = Colors::black, .fontSize = 30,
                                                                                         .fontWeight = FontWeight::w600},
                                                                      .children = {{.text = "Join thousands of students learning "},
                                                                                   {.text = "with Trevolasko",
                                                                                    .style = TextStyle{.color = blue}}}},
                                                             {.textAlign = TextAlign::center})),
                                                    SizedBox({.height = 12}),
                                                    padded(RichText(TextSpan{.style = subtitle,
                                                                      .children = {{.text = "Learn from "},
                                                                                   {.text = "our experienced faculty ",
                                                                                    .style = TextStyle{.fontWeight = FontWeight::w600}},
                                                                                   {.text = "with structured courses, daily practice, and "
                                                                                            "proven results — all in one app."}}},
                                                             {.textAlign = TextAlign::center})),
                                                    SizedBox({.height = 24}),
                                                    SizedBox({.width = std::min(window.width, maxButtonWidth),
                                                              .child = onboardingButton({.label = "Get Started",
                                                                                         .fill = blue,
                                                                                         .labelColor = Colors::white,
                                                                                         .onPressed = [&context] { openOpening(context); }})}),
                                                }}))})}),
                      }}),
       .backgroundColor = Color(0xFFEAF3FF)});
}

}  // namespace app
