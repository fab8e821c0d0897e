/*
 * Taps and hovers on a small tree write to one shared log, so a single comparison at the end
 * checks both which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

TEST(Gestures, TapsKnowTheirPlaceAndTheMouseIsHeardComingAndGoing) {
  std::vector<std::string> log;
  ViewTester tester;
  tester.pumpView(Column({.children = {
                              MouseRegion({.onEnter = [&] { log.push_back("outer in"); },
                                           .onExit = [&] { log.push_back("outer out"); },
                                           .child = MouseRegion({.onEnter = [&] { log.push_back("inner in"); },
                                                                 .onExit = [&] { log.push_back("inner out"); },
                                                                 .child = Text("Inner")})}),
                              GestureDetector({.onTap = [&] { log.push_back("tap"); },
                                               .onTapUp = [&](const TapDetails& at) {
                                                 log.push_back("up " + std::to_string(static_cast<int>(at.localPosition.dx)));
                                               },
                                               .child = Text("Target")}),
                          }}));
  // The offset of 12 reaches onTapUp as the local dx, while the plain tap after it reports 0. For
  // each tap onTapUp runs before onTap.
  tester.tapAt(find::text("Target"), {12, 3});
  tester.tap(find::text("Target"));
  tester.hover(find::text("Inner"));
  // Hovering over the same text again logs nothing, since only crossing an edge counts. Entering
  // runs from the outer region to the inner, leaving from the inner to the outer.
  tester.hover(find::text("Inner"));
  tester.hover(find::text("Target"));
  EXPECT_EQ(log, (std::vector<std::string>{"up 12", "tap", "up 0", "tap", "outer in", "inner in", "inner out", "outer out"}));
}

}  // namespace
