/*
 * Checks the test driver itself: what its finders match, which texts it counts as visible and
 * where its taps end up. Each test pumps a small tree into its own ViewTester and then queries or
 * taps it. Taps that cannot be delivered are expected to throw, so a test using the driver cannot
 * pass by tapping nothing.
 */
#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

TEST(ViewTesterTest, AFinderThatFindsNothingFailsWithTheTree) {
  ViewTester tester;
  tester.pumpView(Column({.children = {Text("Home", {.key = ValueKey("title")}), Text("Courses")}}));
  try {
    // The tap must throw. FAIL after it catches a tap that returns quietly, since its failure is
    // recorded without a std::runtime_error.
    tester.tap(find::text("Tests"));
    FAIL() << "expected a failure";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("found no element for text \"Tests\""), std::string::npos) << message;
    EXPECT_NE(message.find("Column\n"), std::string::npos) << message;
    // The error has to print the tree with indentation, keys and text data, so that a failed
    // lookup can be understood from the message alone.
    EXPECT_NE(message.find("    Text [<'title'>] data=\"Home\""), std::string::npos) << message;
  }
}

TEST(ViewTesterTest, VisibleTextsSkipWhatIsOffstage) {
  ViewTester tester;
  tester.pumpView(Column({.children = {
                              Text("one"),
                              IndexedStack({.index = 1, .children = {Text("hidden page"), Text("shown page")}}),
                              Visibility({.visible = false, .child = Text("invisible")}),
                              Offstage({.child = Text("offstage")}),
                              Text("two"),
                          }}));
  // IndexedStack contributes just the child at index 1, and the order follows the tree.
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"one", "shown page", "two"}));
  EXPECT_FALSE(tester.exists(find::text("hidden page")));
  // The hidden page is still in the tree; a finder skips it unless told to include what is
  // offstage.
  EXPECT_TRUE(tester.exists(find::text("hidden page").includingOffstage()));
}

TEST(ViewTesterTest, TapsReachTheNearestHandlerAndStopAtPointerBlocks) {
  ViewTester tester;
  std::vector<std::string> taps;
  tester.pumpView(Column({.children = {
                              GestureDetector({.onTap = [&] { taps.push_back("card"); },
                                               .child = Padding({.child = Text("Open course")})}),
                              AbsorbPointer({.child = GestureDetector({.onTap = [&] { taps.push_back("locked"); },
                                                                       .child = Text("Locked")})}),
                              ElevatedButton({.child = Text("Disabled")}),
                          }}));
  tester.tap(find::text("Open course"));
  EXPECT_EQ(taps, (std::vector<std::string>{"card"}));
  // The text is found, but AbsorbPointer stands above its handler, so the tap throws and "locked"
  // is not recorded.
  EXPECT_THROW(tester.tap(find::text("Locked")), std::runtime_error);
  // This button has no onPressed, so there is no handler for the tap to reach.
  EXPECT_THROW(tester.tap(find::text("Disabled")), std::runtime_error);
  EXPECT_EQ(taps, (std::vector<std::string>{"card"}));
}

}  // namespace
