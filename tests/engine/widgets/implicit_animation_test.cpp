// Implicit animations move to a new value on the engine's clock, headless as in the window.
#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

namespace engine {
namespace {

TEST(ImplicitAnimationTest, ANewValueIsReachedOverTheDurationOnTheFakeClock) {
  ViewTester tester;
  ValueNotifier<bool> on(true);
  int ended = 0;
  // Flipping the notifier rebuilds both views with new targets, and the views themselves animate
  // towards them.
  tester.pumpView(ValueListenableBuilder<bool>(on, [&ended](BuildContext&, const bool& shown) -> ViewRef {
    return Column({.children = {AnimatedOpacity({.opacity = shown ? 1.0 : 0.0,
                                                 .animation = {.duration = std::chrono::milliseconds(200), .onEnd = [&ended] { ++ended; }},
                                                 .child = Text("Fading")}),
                                AnimatedContainer({.width = shown ? 100.0 : 300.0,
                                                   .color = shown ? Colors::white : Colors::black,
                                                   .animation = {.duration = std::chrono::milliseconds(200)}})}});
  }));
  auto opacity = [&] { return static_cast<const Opacity&>(tester.element(find::byType<Opacity>()).view()).opacity; };
  // Looks the element up at each call, so it sees the latest frame. The lambda returns a copy, as
  // its deduced return type drops the reference.
  auto container = [&] { return static_cast<const Container&>(tester.element(find::byType<Container>()).view()); };
  EXPECT_EQ(opacity(), 1.0);

  on.setValue(false);
  // This pump moves no time: it applies the rebuild and starts the run, so the next 100 ms are
  // half of the 200. Opacity is then near 0.5, and the width near 200, midway from 100 to 300.
  tester.pump();
  tester.pump(std::chrono::milliseconds(100));
  EXPECT_NEAR(opacity(), 0.5, 0.05);
  EXPECT_NEAR(*container().width, 200, 10);
  EXPECT_EQ(ended, 0);

  // Turned back half way: it runs back from where it is, not from the end.
  on.setValue(true);
  tester.pump();
  EXPECT_NEAR(opacity(), 0.5, 0.05);
  tester.pumpAndSettle();
  EXPECT_EQ(opacity(), 1.0);
  EXPECT_EQ(*container().width, 100);
  EXPECT_EQ(container().color, Colors::white);
  // Only the run that got to its end counts; the one turned back half way never called onEnd.
  EXPECT_EQ(ended, 1);
}

TEST(ImplicitAnimationTest, ColoursMixChannelByChannel) {
  // Half of 255 is 127.5, which rounds up to 0x80, while alpha is 0xFF at both ends and stays
  // there.
  EXPECT_EQ(lerp(Color(0xFF000000), Color(0xFFFFFFFF), 0.5), Color(0xFF808080));
  EXPECT_EQ(lerp(Color(0x00FF0000), Color(0xFFFF0000), 1.0), Color(0xFFFF0000));
}

}  // namespace
}  // namespace engine
