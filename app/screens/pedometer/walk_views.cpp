/*
 * Builds the widget trees that the walk screens are put together from: the gradient ground, the
 * buttons, the timer figure and the tile for one walk. The functions keep no state between calls:
 * what they show comes in as arguments, and a tap runs the callback the caller handed over. The
 * back button is the exception, since it goes to the navigator itself. The white picture and the
 * white timer figure count on a coloured ground behind them, which the page function gives.
 */
#include "app/screens/pedometer/walk_views.h"

#include "engine/nav/navigator.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData backIcon{0xe5c4, "MaterialIcons", "arrow_back"};
const IconData walkIcon{0xe536, "MaterialIcons", "directions_walk"};
const IconData calendarIcon{0xebcc, "MaterialIcons", "calendar_month"};
const IconData forwardIcon{0xe5e1, "MaterialIcons", "arrow_forward_ios"};
const IconData alarmIcon{0xe855, "MaterialIcons", "alarm"};
// Same glyph as walkIcon under a second name, so the tile's symbol can change without touching the
// large picture.
const IconData stepsIcon{0xe536, "MaterialIcons", "directions_walk"};

// The page ground and the "Start Walk" button both take their gradient from here, so a change of
// colour reaches the two together.
LinearGradient pink() { return LinearGradient{.colors = {Color(0xFFEB57A3), Color(0xFFF6A69D)}}; }

}  // namespace

// The gradient sits outside the SafeArea: the colour runs to the screen's edges while the child is
// kept clear of notches and bars. With the two swapped, the insets would show bare strips.
ViewRef walkGradientPage(ViewRef child) {
  return Scaffold({.body = Container({.decoration = BoxDecoration{.gradient = pink()}, .child = SafeArea({.child = child})})});
}

// The walker picture; this desktop edition draws it as the walking symbol.
ViewRef walkPicture() { return Center(Icon(walkIcon, {.size = 160, .color = Colors::white})); }

ViewRef GoBackButon() {
  // Builder supplies a context from the button's own place in the tree. This free function takes
  // none, and Navigator::of needs one to find the navigator around the button.
  return Builder([](BuildContext& context) -> ViewRef {
    // The tap uses context later than the build, and by reference, so it must live as long as the
    // button is shown. ignore() drops maybePop's answer, as nothing here waits for it.
    return Align({.alignment = Alignments::centerLeft,
                  .child = GestureDetector({.onTap = [&context] { Navigator::of(context).maybePop().ignore(); },
                                            .child = Container({.width = 40, .height = 40, .margin = EdgeInsets::all(12),
                                                                .decoration = BoxDecoration{.color = Colors::white,
                                                                                            .borderRadius = BorderRadius::circular(10)},
                                                                .child = Center(Icon(backIcon, {.size = 20, .color = Colors::black}))})})});
  });
}

// The radius is half the height, 56 / 2 = 28, which rounds the ends into half circles; change the
// two together.
ViewRef StartButton(const std::string& text, std::function<void()> onTap) {
  return GestureDetector({.onTap = std::move(onTap),
                          .child = Container({.height = 56, .margin = EdgeInsets::symmetric(20, 10),
                                              .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(28)},
                                              .child = Center(Text(text, {.style = TextStyle{.color = Colors::black, .fontSize = 18,
                                                                                              .fontWeight = FontWeight::bold}}))})});
}

// Expanded gives the text the width left over by the icons and the gap, which pushes the arrow to
// the far edge. The shadow's alpha 0x33 is 51 of 255, a fifth of full black.
ViewRef ViewWalksCard(std::function<void()> onTap) {
  return GestureDetector(
      {.onTap = std::move(onTap),
       .child = Container({.padding = EdgeInsets::all(16), .margin = EdgeInsets::symmetric(0, 10),
                           .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(14),
                                                       .boxShadow = {BoxShadow{.color = Color(0x33000000), .blurRadius = 6}}},
                           .child = Row({.children = {Icon(calendarIcon, {.color = Color(0xFFEB57A3)}), SizedBox({.width = 12}),
                                                      Expanded({.child = Text("View Walks", {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}})}),
                                                      Icon(forwardIcon, {.size = 18})}})})});
}

// Carries its own gradient with white text, so it stands out on a white page, where the white
// StartButton would be lost.
ViewRef StartWalkButton(std::function<void()> onTap) {
  return GestureDetector({.onTap = std::move(onTap),
                          .child = Container({.height = 56, .margin = EdgeInsets::symmetric(0, 10),
                                              .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(28), .gradient = pink()},
                                              .child = Center(Text("Start Walk", {.style = TextStyle{.color = Colors::white, .fontSize = 18,
                                                                                                     .fontWeight = FontWeight::bold}}))})});
}

// Has no clock of its own: a new time appears when the caller builds it again with new text.
ViewRef TimerWidget(const std::string& text) {
  return Center(Text(text, {.style = TextStyle{.color = Colors::white, .fontSize = 48, .fontWeight = FontWeight::bold}}));
}

// Reads the walk while building and keeps no reference to it. The + below appends because
// noOfSteps is text; with an integer it would move the literal's pointer instead.
ViewRef YourWalksTile(const models::UserWalkData& walk) {
  const TextStyle line{.color = Colors::black, .fontSize = 15};
  return Card({.color = Colors::white,
               .margin = EdgeInsets::symmetric(0, 6),
               .borderRadius = BorderRadius::circular(12),
               .child = Padding({.padding = EdgeInsets::all(14),
                                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                  .mainAxisSize = MainAxisSize::min,
                                                  .children = {Row({.children = {Icon(stepsIcon, {.size = 22}), SizedBox({.width = 8}),
                                                                                 Text("Number of Steps :  " + walk.noOfSteps, {.style = line})}}),
                                                               SizedBox({.height = 8}),
                                                               Row({.children = {Icon(alarmIcon, {.size = 22}), SizedBox({.width = 8}),
                                                                                 Text("Time taken :  " + models::walkingTimeText(walk.walkingTime),
                                                                                      {.style = line})}})}})})});
}

}  // namespace app
