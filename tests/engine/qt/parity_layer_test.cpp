// The parity rows of layers and decoration: opacity, clips, transforms, page transitions,
// implicit animations, gradients, borders, corners and shadows.
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route_scope.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/parity_fixture.h"

namespace engine::parity {
namespace {

// A flat square with no edge or shading of its own, so one pixel read well inside it shows whether
// it was drawn and how strongly.
ViewRef box(double side, Color color) { return SizedBox({.width = side, .height = side, .child = Container({.color = color})}); }

// `color` over white at `alpha`.
QColor overWhite(Color color, double alpha) {
  // Blends each channel against 255, the white of an empty window, weighted by `alpha`.
  const QColor c = qcolor(color);
  // The cast truncates, so the added 0.5 rounds to the nearest level: a channel of 0 at alpha 0.5
  // gives 127.5 + 0.5 = 128.
  auto mix = [&](int v) { return static_cast<int>(v * alpha + 255 * (1 - alpha) + 0.5); };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Compares channel by channel and ignores alpha. Blended or interpolated colours may land a few
// levels off, so rows use this for them and keep exact equality for solid ones.
bool near(QColor a, QColor b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

ParityRow opacity() {
  return {"Opacity", [](ParityWindow& window) {
            window.show(topLeft(Opacity({.opacity = 0.5, .child = box(100, kRed)})));
            EXPECT_TRUE(near(window.grab().pixelColor(50, 50), overWhite(kRed, 0.5))) << window.grab().pixelColor(50, 50).name().toStdString();
            window.show(topLeft(Opacity({.opacity = 0, .child = box(100, kRed)})));
            // At the two ends, 0 and 1, nothing may be left of the blend, so these checks are
            // exact.
            EXPECT_EQ(window.grab().pixelColor(50, 50), QColor(Qt::white));
            window.show(topLeft(Opacity({.opacity = 1, .child = box(100, kRed)})));
            EXPECT_EQ(window.grab().pixelColor(50, 50), qcolor(kRed));
          }};
}

ParityRow clipRRect() {
  return {"ClipRRect", [](ParityWindow& window) {
            window.show(topLeft(ClipRRect({.borderRadius = BorderRadius::circular(40), .child = box(200, kRed)})));
            const QImage image = window.grab();
            // With radius 40 the corner arc is centred at (40, 40). The pixel (3, 3) is about 52
            // away from that, so it must be clipped; (196, 196) mirrors it.
            EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(196, 196), QColor(Qt::white));
            // The straight part of the top edge runs from x 40 to 160, so the clip must leave this
            // pixel alone although it is as near the edge as the corner ones.
            EXPECT_EQ(image.pixelColor(100, 3), qcolor(kRed));
            EXPECT_EQ(image.pixelColor(100, 100), qcolor(kRed));
          }};
}

ParityRow transform() {
  return {"Transform",
          [](ParityWindow& window) {
            window.show(topLeft(Transform::translate({50, 30}, box(100, kRed))));
            QImage image = window.grab();
            // Moved by (50, 30), the square covers x 50 to 150 and y 30 to 130. This pixel would
            // be red without the move, and the next one would be white.
            EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(140, 120), qcolor(kRed));
            // Scaled to half about its centre: a 100-pixel square in the middle of its 200.
            window.show(topLeft(Transform::scaled(0.5, box(200, kBlue))));
            image = window.grab();
            // The scaled square spans 50 to 150 both ways. Scaling about the top left corner
            // instead would paint this pixel blue.
            EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(100, 100), qcolor(kBlue));
            // Turned a quarter about its centre: the tall bar at the top left becomes a wide one.
            window.show(topLeft(Transform::rotate(3.14159265 / 2, SizedBox({.width = 40, .height = 160, .child = Container({.color = kGreen})}))));
            image = window.grab();
            // The bar's centre is (20, 80), so after the turn it spans x -60 to 100 and y 60 to
            // 100. This pixel is inside only once turned, and (20, 20) only before.
            EXPECT_EQ(image.pixelColor(80, 80), qcolor(kGreen));
            EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
            // The same away from the window's corner.
            window.show(topLeft(Padding({.padding = EdgeInsets::all(100),
                                         .child = Transform::rotate(3.14159265 / 2,
                                             SizedBox({.width = 40, .height = 160, .child = Container({.color = kGreen})}))})));
            image = window.grab();
            // The padding moves the centre to (120, 180), so the turned bar spans x 40 to 200 and
            // y 160 to 200. A turn about the wrong origin could pass at the corner and still fail
            // here.
            EXPECT_EQ(image.pixelColor(180, 180), qcolor(kGreen));
            EXPECT_EQ(image.pixelColor(120, 120), QColor(Qt::white));
          },
          [](ParityWindow& window) {
            int taps = 0;
            window.show(topLeft(Transform::translate({150, 100}, GestureDetector({.onTap = [&] { ++taps; }, .child = box(60, kRed)}))));
            // This is where layout put the box before the move. Hit testing has to follow the
            // drawn position, x 150 to 210 and y 100 to 160, so the tap here must not count.
            window.click(QPoint(30, 30));
            EXPECT_EQ(taps, 0);
            window.click(QPoint(180, 130));
            EXPECT_EQ(taps, 1);
          }};
}

// Freezes a transition at `value`, so a single frame can be checked without running a clock. No
// barrier is given, so whatever the page leaves uncovered stays white.
ViewRef routeAt(PageTransition transition, double value) {
  return RouteFrame({.transition = transition, .animationValue = value, .page = Container({.color = kRed})});
}

ParityRow pageTransitions() {
  return {"RouteFrame_transitions", [](ParityWindow& window) {
            // A linear curve keeps the page's position equal to the value passed in; with an eased
            // one the expected pixels below would shift.
            const auto linear = Curves::linear;
            // Half way in from the right: the left half still shows what is under it.
            window.show(routeAt(PageTransition::slideFromRight(std::chrono::milliseconds(300), linear), 0.5));
            QImage image = window.grab();
            // The window is 400 wide, so at 0.5 the page's left edge is at x 200, between the two
            // samples.
            EXPECT_EQ(image.pixelColor(150, 300), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(250, 300), qcolor(kRed));
            window.show(routeAt(PageTransition::slideUp(std::chrono::milliseconds(300), linear), 0.25));
            image = window.grab();
            // At 0.25 three quarters of the 700-pixel height is still to go, which puts the page's
            // top at y 525, between the two samples.
            EXPECT_EQ(image.pixelColor(200, 500), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(200, 600), qcolor(kRed));
            window.show(routeAt(PageTransition::fade(std::chrono::milliseconds(300), linear), 0.5));
            EXPECT_TRUE(near(window.grab().pixelColor(200, 300), overWhite(kRed, 0.5)));
            // Once in, the page is where the layout put it, without a layer.
            window.show(routeAt(PageTransition::slideFromRight(std::chrono::milliseconds(300), linear), 1));
            // Close to the left edge, so even a small leftover offset would show as white.
            EXPECT_EQ(window.grab().pixelColor(5, 300), qcolor(kRed));
            // A modal route's barrier does not travel with its page: it covers the window from the
            // start (taking the pointer there) and fades in.
            window.show(RouteFrame({.transition = PageTransition::slideUp(std::chrono::milliseconds(300), linear),
                                    .animationValue = 0.5,
                                    .barrier = ModalBarrier({.color = Colors::black}),
                                    .page = Align({.alignment = Alignments::bottomCenter, .child = box(100, kRed)})}));
            // Read at half way, when a barrier moving with the page would start 350 pixels lower.
            EXPECT_EQ(window.rectOf(find::byType<ModalBarrier>()), QRect(0, 0, 400, 700));
            image = window.grab();
            EXPECT_TRUE(near(image.pixelColor(200, 100), overWhite(Colors::black, 0.5))) << image.pixelColor(200, 100).name().toStdString();
            // The box rests at y 600, its height of 100 above the window's bottom, and half of 700
            // is still to travel. The expected top of 950 is below the window, so it is checked by
            // rectangle and not by pixel.
            EXPECT_EQ(window.rectOf(find::byType<SizedBox>()).top(), 600 + 350) << "the page half way in";
          }};
}

ParityRow navigatorTransition() {
  return {"Navigator_page_transition",
          [](ParityWindow& window) {
            // The key gives access to the navigator's state, which can be used only after `show`
            // has built the widget.
            GlobalKey<NavigatorState> navigator;
            window.show(Navigator({.key = navigator, .home = Container({.color = kBlue})}));
            // Nothing here waits for the route's result, so the returned value is explicitly
            // ignored.
            navigator.currentState()->push(makePageRoute({.builder = [](BuildContext&) -> ViewRef { return Container({.color = kRed}); },
                                                          .transition = PageTransition::slideFromRight(std::chrono::milliseconds(300), Curves::linear)}))
                .ignore();
            // Gives the pushed route a frame before time moves, so the 200 ms below apply to a
            // transition that is already in place.
            window.frame();
            // Two thirds of the way on the engine's clock: the new page covers the right two thirds.
            window.advance(std::chrono::milliseconds(200));
            QImage image = window.grab();
            // After 200 of 300 ms the page's left edge is at about x 133, so x 100 still shows the
            // home page.
            EXPECT_EQ(image.pixelColor(100, 300), qcolor(kBlue));
            EXPECT_EQ(image.pixelColor(200, 300), qcolor(kRed));
            // Brings the total to 350 ms, past the 300 ms duration, so the page must have settled.
            window.advance(std::chrono::milliseconds(150));
            window.frame();
            image = window.grab();
            EXPECT_EQ(image.pixelColor(5, 300), qcolor(kRed));
          },
          {},
          true};
}

ParityRow implicitAnimations() {
  return {"AnimatedOpacity_AnimatedContainer",
          [](ParityWindow& window) {
            // One flag sets the targets of both widgets, so a single change starts both animations
            // together and they can be checked at the same moments.
            ValueNotifier<bool> shown(true);
            window.show(ValueListenableBuilder<bool>(shown, [](BuildContext&, const bool& on) -> ViewRef {
              return topLeft(Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                     .mainAxisSize = MainAxisSize::min,
                                     .children = {AnimatedOpacity({.opacity = on ? 1.0 : 0.0,
                                                                   .animation = {.duration = std::chrono::milliseconds(200)},
                                                                   .child = box(100, kRed)}),
                                                  AnimatedContainer({.key = ValueKey<std::string>("bar"),
                                                                     .width = on ? 100.0 : 300.0,
                                                                     .height = 40,
                                                                     .color = on ? kBlue : kGreen,
                                                                     .animation = {.duration = std::chrono::milliseconds(200)}})}}));
            }));
            // The first build must show the starting values at once, without animating towards
            // them.
            EXPECT_EQ(window.grab().pixelColor(50, 50), qcolor(kRed));
            shown.setValue(false);
            // Rebuilds with the new targets before the clock is advanced.
            window.frame();
            // Half way on the engine's clock, then at the end.
            window.advance(std::chrono::milliseconds(100));
            EXPECT_TRUE(near(window.grab().pixelColor(50, 50), overWhite(kRed, 0.5), 14)) << window.grab().pixelColor(50, 50).name().toStdString();
            // Half of the way from 100 to 300 is 200. The slack of 12 pixels is 6% of the
            // distance, and the colour check above is widened for the same in-between state.
            EXPECT_NEAR(window.rectOf(find::byKey(ValueKey<std::string>("bar"))).width(), 200, 12);
            // The total of 250 ms is past the 200 ms duration, so the checks that follow are
            // exact.
            window.advance(std::chrono::milliseconds(150));
            EXPECT_EQ(window.grab().pixelColor(50, 50), QColor(Qt::white));
            EXPECT_EQ(window.rectOf(find::byKey(ValueKey<std::string>("bar"))).width(), 300);
            // The bar lies at y 100 to 140 because the faded box still takes up its height. At x
            // 250 it is reached only after growing.
            EXPECT_EQ(window.grab().pixelColor(250, 120), qcolor(kGreen));
          },
          {},
          true};
}

ParityRow decoration() {
  return {"Container_decoration", [](ParityWindow& window) {
            window.show(topLeft(SizedBox({.width = 300, .height = 100,
                                          .child = Container({.decoration = BoxDecoration{.gradient = LinearGradient{.colors = {kRed, kBlue}}}})})));
            QImage image = window.grab();
            // Two pixels in from the end, the gradient has moved by less than 1%, about two levels
            // a channel, well within the tolerance of 10.
            EXPECT_TRUE(near(image.pixelColor(2, 50), qcolor(kRed), 10));
            EXPECT_TRUE(near(image.pixelColor(297, 50), qcolor(kBlue), 10));
            // A border inside the box, round corners outside the fill.
            window.show(topLeft(SizedBox({.width = 200, .height = 100,
                                          .child = Container({.decoration = BoxDecoration{.color = kRed,
                                                                                          .borderRadius = BorderRadius::circular(30),
                                                                                          .border = Border::all({.color = kGreen, .width = 4})}})})));
            image = window.grab();
            // The border is 4 thick, so y 1 falls in it and the centre falls in the fill.
            EXPECT_EQ(image.pixelColor(100, 1), qcolor(kGreen));
            EXPECT_EQ(image.pixelColor(100, 50), qcolor(kRed));
            // About 40 away from the arc's centre at (30, 30), so outside the radius: neither fill
            // nor border may spill into the corner.
            EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
            // A raised button's shadow falls beside it, onto what is under it.
            window.show(topLeft(Padding({.padding = EdgeInsets::all(20),
                                         .child = ElevatedButton({.onPressed = [] {}, .style = ButtonStyle{.elevation = 4}, .child = Text("Go")})})));
            image = window.grab();
            // The button's size depends on its label's font, so the samples are placed from its
            // measured rectangle.
            const QRect button = window.rectOf(find::byType<ElevatedButton>());
            // `QRect::bottom()` is the last row inside the button, so 2 more is just below it.
            // Only a darkening is required, not an exact shade, and 16 below the shadow must have
            // ended.
            EXPECT_LT(image.pixelColor(button.center().x(), button.bottom() + 2).lightness(), 250);
            EXPECT_EQ(image.pixelColor(button.center().x(), button.bottom() + 16), QColor(Qt::white));
            // A card's elevation shades the margin under it.
            window.show(topLeft(SizedBox({.width = 200, .height = 100, .child = Card({.elevation = 4, .margin = EdgeInsets::all(10), .child = SizedBox()})})));
            image = window.grab();
            EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));
            // With a margin of 10 the card ends at y 90, so y 93 is in the margin and can be
            // darkened only by the shadow.
            EXPECT_LT(image.pixelColor(100, 93).lightness(), 250);
          }};
}

ParityRow cards() {
  return {"Dialog_and_BottomSheetFrame", [](ParityWindow& window) {
            window.show(Dialog({.backgroundColor = kBlue, .child = SizedBox({.width = 200, .height = 100})}));
            const QImage card = window.grab();
            // A card 200 by 100 centred in the window covers y 300 to 400, and this is its middle.
            EXPECT_EQ(card.pixelColor(200, 350), qcolor(kBlue));
            // Its shadow falls below the card (which ends at 400) to the end of its blur, though
            // the pointer reaches the barrier right beside the card.
            EXPECT_LT(card.pixelColor(200, 407).lightness(), 245) << card.pixelColor(200, 407).name().toStdString();
            // Thirty pixels below the card the shadow must be gone completely.
            EXPECT_EQ(card.pixelColor(200, 430), QColor(Qt::white));
            window.show(BottomSheetFrame({.backgroundColor = kGreen, .child = SizedBox({.height = 200})}));
            const QImage image = window.grab();
            // The sheet is 200 tall against the window's bottom, so it starts at y 500. Its child
            // sets no width, yet the samples at x 1 below expect it to span the window.
            EXPECT_EQ(image.pixelColor(200, 600), qcolor(kGreen));
            // Rounded at the top, square at the window's bottom edge.
            EXPECT_NE(image.pixelColor(1, 501), qcolor(kGreen));
            EXPECT_EQ(image.pixelColor(1, 698), qcolor(kGreen));
          }};
}

// A row runs only if it is listed here. Building the list creates just the names and functions;
// the checks run later, when each is handed a window.
std::vector<ParityRow> layerRows() {
  return {opacity(), clipRRect(), transform(), pageTransitions(), navigatorTransition(), implicitAnimations(), decoration(), cards()};
}

}  // namespace

// Makes one test per row. GoogleTest needs the suffixes from `parityRowName` to be unique within
// the suite, so two rows must not end up with the same one.
INSTANTIATE_TEST_SUITE_P(Layers, Parity, ::testing::ValuesIn(layerRows()), parityRowName);

}  // namespace engine::parity
