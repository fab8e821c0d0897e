#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/widgets/ruler_picker.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

TEST(RulerPicker, ADragWalksTheRulerByWholeTicksWithinItsRange) {
  RulerPickerController controller(50);
  std::vector<double> reported;
  ViewTester tester;
  tester.pumpView(Center({.child = RulerPicker({.key = ValueKey<std::string>("ruler"),
                                                .controller = &controller,
                                                .min = 0,
                                                .max = 100,
                                                .step = 0.1,
                                                .tickSpacing = 8,
                                                .onValueChanged = [&](double value) { reported.push_back(value); }})}));
  const auto ruler = descendantOf(find::byKey(ValueKey<std::string>("ruler")), find::byType<GestureDetector>());
  // Fifteen pixels leftwards come in steps of three, each under half a tick: two ticks in all.
  tester.drag(ruler, {-15, 0});
  EXPECT_NEAR(controller.value(), 50.2, 1e-9);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 50.2, 1e-9);
  tester.drag(ruler, {80, 0});
  EXPECT_NEAR(controller.value(), 49.2, 1e-9) << "rightwards brings smaller values under the marker";
  // Far past either end, the ruler stops there.
  tester.drag(ruler, {100000, 0});
  EXPECT_EQ(controller.value(), 0);
  tester.drag(ruler, {-100000, 0});
  EXPECT_EQ(controller.value(), 100);
  // Moved from outside, it stands at the new value and drags on from there.
  controller.setValue(20);
  tester.pump();
  tester.drag(ruler, {-8, 0});
  EXPECT_NEAR(controller.value(), 20.1, 1e-9);
}

}  // namespace
