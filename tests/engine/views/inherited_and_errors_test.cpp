/*
 * Checks two things views get from the tree around them: data inherited from ancestors, and error
 * views in place of what fails to build. Counters passed into the views show who was rebuilt when
 * the window changed. The error tests install process-wide hooks, capture what they report, and
 * check that the neighbours of a failed view remain.
 */
#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/views/errors.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"
#include "engine/views/theme.h"
#include "engine/widgets/layout.h"
#include "probe.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Eight hex digits with leading zeros, alpha first, so 0xFFFF7F0F becomes "ffff7f0f".
std::string fmtColor(Color c) { return fmt::format("{:08x}", c.argb); }

// Shows the window width; depends on the media query.
class WidthLabel : public StatelessView {
 public:
  explicit WidthLabel(int* builds) : builds(builds) {}
  int* builds;
  ViewRef build(BuildContext& context) const override {
    // build is const, so the count lives outside the view and is reached through a pointer, which
    // must stay valid as long as the view can be built.
    ++*builds;
    // This lookup also registers the element as a dependent, which is why a new window size
    // rebuilds it.
    const auto& media = MediaQuery::of(context);
    return Text(std::to_string(static_cast<int>(media.size.width)) +
                (media.orientation() == Orientation::landscape ? " landscape" : " portrait"));
  }
};

TEST(InheritedDataTest, DependentsRebuildWhenTheDataChangesAndOthersDoNot) {
  ViewTester tester;
  int widthBuilds = 0;
  probe::Log other;
  tester.pumpView(Column({.children = {WidthLabel(&widthBuilds), probe::Probe("other", &other)}}));
  // The tester's window starts 400 wide and taller than it is wide.
  EXPECT_EQ(tester.visibleTexts().front(), "400 portrait");

  tester.setWindowSize({1024, 700});
  EXPECT_EQ(tester.visibleTexts().front(), "1024 landscape");
  // One build at mounting and one for the new size.
  EXPECT_EQ(widthBuilds, 2);
  EXPECT_EQ(other.builds, 1);
  // The probe looks up no inherited data, so its single call is the one made at mounting; the
  // resize adds none.
  EXPECT_EQ(other.dependencyChanges, 1);
}

TEST(InheritedDataTest, ThemeAndTextStyleComeFromTheNearestAncestor) {
  ViewTester tester;
  ThemeData outer{.fontFamily = "Poppins"};
  ThemeData inner{.primaryColor = 0xFFFF7F0F};
  std::string seen;
  // The inner theme is nearer than the outer one and wins, while the text style is found past it.
  // Each lookup searches for its own type.
  tester.pumpView(Theme(outer, DefaultTextStyle({.fontSize = 13}, Theme(inner, Builder([&](BuildContext& context) -> ViewRef {
                                                                         seen = fmtColor(Theme::of(context).primaryColor) +
                                                                                " " + std::to_string(*DefaultTextStyle::of(context).fontSize);
                                                                         return Text("x");
                                                                       })))));
  // std::to_string prints a floating-point size with six decimals, hence "13.000000".
  EXPECT_EQ(seen, "ffff7f0f 13.000000");
}

// The handler and the error view builder are global and outlive a test. Resetting them here keeps
// later tests from calling a lambda that refers to locals of a finished one.
class ErrorViewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    setFrameworkErrorHandler({});
    setErrorViewBuilder({});
  }
};

class Broken : public StatelessView {
 public:
  ViewRef build(BuildContext&) const override { throw std::runtime_error("the course list is empty"); }
};

TEST_F(ErrorViewTest, AThrowingBuildShowsTheErrorViewAndCallsTheHook) {
  std::vector<FrameworkError> reported;
  setFrameworkErrorHandler([&](const FrameworkError& e) { reported.push_back(e); });
  ViewTester tester;
  tester.pumpView(Column({.children = {Text("above"), Broken(), Text("below")}}));

  // The default error view shows the exception's message, and it takes the place of the broken
  // view alone.
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"above", "the course list is empty", "below"}));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].context, "building Broken");

  // Replaces the default error view from here on, so the same failure now reads differently.
  setErrorViewBuilder([](const FrameworkError& e) -> ViewRef { return Text("Something went wrong: " + e.message); });
  tester.pumpView(Broken());
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Something went wrong: the course list is empty"}));
}

// A view whose state cannot be made (a member that needs a service not set up).
class Unmakeable : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override { throw std::runtime_error("no database"); }
};

TEST_F(ErrorViewTest, AStateThatCannotBeMadeShowsTheErrorInItsPlaceAndLeavesTheTreeWhole) {
  std::vector<FrameworkError> reported;
  setFrameworkErrorHandler([&](const FrameworkError& e) { reported.push_back(e); });
  int widthBuilds = 0;
  {
    ViewTester tester;
    // The labels around it depend on the window's data: a sibling freed without leaving its
    // provider would be reached again when the tree goes.
    tester.pumpView(Column({.children = {WidthLabel(&widthBuilds), std::make_shared<Unmakeable>(), WidthLabel(&widthBuilds)}}));
    EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"400 portrait", "no database", "400 portrait"}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].context, "building Unmakeable");
    tester.setWindowSize({1024, 700});
    EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"1024 landscape", "no database", "1024 landscape"}));
  }
  // Two labels, each built at mounting and again at the resize. Checked after the tester is
  // destroyed, so a build during teardown would show up too.
  EXPECT_EQ(widthBuilds, 4);
}

TEST_F(ErrorViewTest, LookingUpWhatNoAncestorProvidesNamesTheType) {
  std::string message;
  setFrameworkErrorHandler([&](const FrameworkError& e) { message = e.message; });
  ViewTester tester;
  tester.pumpView(Builder([](BuildContext& context) -> ViewRef {
    // The lookup throws, so the return below it is not reached and the framework puts an ErrorView
    // in place of the Builder.
    context.read<probe::Log>();
    return Text("unreachable");
  }));
  // The message names both the type looked up and the view that asked, which is what someone needs
  // to find a misplaced provider.
  EXPECT_NE(message.find("No provider of probe::Log found above Builder"), std::string::npos) << message;
  EXPECT_TRUE(tester.exists(find::byType<ErrorView>()));
}

}  // namespace
