/*
 * Builds the edition's sign-in headers, greetings and dashboard pieces out of a few small text,
 * gap and column helpers. The pieces are made before any screen exists, so what needs a screen's
 * context is wrapped in a Builder and worked out when shown. Asset paths come from the edition's
 * alias for the same reason.
 */
#include "app/flavors/main/brightfen_views.h"

#include <limits>

#include "app/helpers/asset_helper.h"
#include "app/screens/login/login_styles.h"
#include "engine/nav/navigator.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::flavors::brightfen {

namespace {

// An infinite width asks for all the width the parent allows.
constexpr double fullWidth = std::numeric_limits<double>::infinity();
constexpr Color headingColor = 0xFF0C092A;
constexpr Color instructionColor = 0xFFA7A7A7;
// The login picture is square; the curve is drawn 40 high and stretched across the window.
constexpr double loginImageSide = 150;
constexpr double curveHeight = 40;

Text styled(std::string text, Color color, double size, FontWeight weight) {
  return Text(std::move(text), {.style = TextStyle{.color = color, .fontSize = size, .fontWeight = weight}});
}

SizedBox gap(double height) { return SizedBox({.height = height}); }

// A small line over a large one, as the sign-in screens greet the student.
Views heading(std::string small, std::string large) {
  return {styled(std::move(small), headingColor, 20, FontWeight::w500),
          styled(std::move(large), headingColor, 25, FontWeight::w500)};
}

Text instruction(std::string text) { return styled(std::move(text), instructionColor, 14, FontWeight::normal); }

Column leftAligned(Views children) {
  return Column({.crossAxisAlignment = CrossAxisAlignment::start,
                 .mainAxisSize = MainAxisSize::min,
                 .children = std::move(children)});
}

ViewRef textBox(Views heading, std::string instructionText) {
  heading.push_back(gap(20));
  heading.push_back(instruction(std::move(instructionText)));
  // The column is only as wide as its widest line; the full-width container around it makes the
  // left alignment count from the edge of the available space.
  return Container({.width = fullWidth, .child = leftAligned(std::move(heading))});
}

}  // namespace

std::string asset(EditionFile file) { return AssetHelper::pathOf(file, alias); }

ViewRef buildAppbarForLogin(std::string title) {
  ViewRef row = Row({.children = {
                         Image::asset(asset(EditionFile::backwardArrow), {.width = 20, .height = 20, .color = Colors::white}),
                         SizedBox({.width = 20}),
                         Expanded({.child = Center(styled(std::move(title), Colors::white, 18, FontWeight::w500))}),
                     }});
  // The tap needs the context of the screen the bar is on, to close that screen.
  return Builder([row](BuildContext& context) -> ViewRef {
    // The handler refers to the context without copying it, so it must not outlive the context the
    // builder was given.
    return GestureDetector({.onTap = [&context] { Navigator::of(context).pop(); }, .child = row});
  });
}

ViewRef buildCustomheaderWidget(std::string title, HeaderOptions options) {
  // The gap depends on the exact title text, so rewording "Register" also changes the layout.
  // Besides the bar itself, "Login" with the image adds up to 60 + 30 + 20 + 150 + 50 + 40 = 350
  // high, and "Register" without it to 20 + 30 + 40 = 90.
  Views children = {gap(title == "Register" ? 20 : 60), buildAppbarForLogin(title), gap(30)};
  if (options.showAppIcon) {
    children.push_back(gap(20));
    children.push_back(Image::asset(asset(EditionFile::loginImage), {.width = loginImageSide, .height = loginImageSide}));
    children.push_back(gap(50));
  }
  children.push_back(Image::asset(asset(EditionFile::topCurve), {.height = curveHeight, .fit = BoxFit::fill}));
  return Container({.width = fullWidth,
                    .decoration = BoxDecoration{.gradient = LinearGradient{.colors = {0xFF0D161A, 0xFF0D6345, 0xFF098B5B},
                                                                           .begin = Alignments::topCenter,
                                                                           .end = Alignments::bottomCenter}},
                    .child = Column({.mainAxisSize = MainAxisSize::min, .children = std::move(children)})});
}

ViewRef buildCustomregisterWidget() {
  // The greeting lines up with the form below it, in the form's padding and width.
  ViewRef greeting = Builder([](BuildContext& context) -> ViewRef {
    // formColumn takes the context of the screen it is on, which does not exist when this piece is
    // made, hence the Builder.
    return formColumn(context, Container({.width = fullWidth, .child = leftAligned(heading("Hey there,", "Welcome Back"))}));
  });
  // The header stays outside the form's column, so its gradient is not narrowed to the form's
  // width.
  return leftAligned({buildCustomheaderWidget("Register", {.showAppIcon = false}), greeting, gap(20)});
}

ViewRef buildBottomWidget() { return Image::asset(asset(EditionFile::bottomWidget)); }

ViewRef loginScreenLabelWidget() {
  return textBox(heading("Hey there,", "Welcome Back"),
                 "Enter your phone number or email to continue. We'll send you a OTP to verify your identity.");
}

ViewRef otpPageHeaderTitle() {
  return textBox(heading("OTP", "Verification"),
                 "We've sent a 4-digit code to your phone/email. Enter it below to proceed.");
}

ViewRef allCategoriesTitle() { return styled("All Categories", Colors::black, 18, FontWeight::w600); }

}  // namespace app::flavors::brightfen
