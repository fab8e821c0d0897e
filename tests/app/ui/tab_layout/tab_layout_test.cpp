/*
 * Drives the tab layout in a test tree and checks which tab is selected, what the header shows and
 * what survives a rebuild. open() puts the layout on a route above a first page, so that closing
 * it shows in the route count; the rebuild test makes it the home page instead. The selected index
 * is read from the controller that the tab bar holds, and the counter pages tell which page is
 * shown and whether it kept its state.
 */
#include <gtest/gtest.h>

#include "app/ui/tab_layout/marquee_text.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/global_key.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"

namespace app::testing {
namespace {

using namespace engine;

// A page that counts its own taps, so that a test sees whether the page kept its state.
class CounterPage final : public StatefulView {
 public:
  // The parameter has been moved from by the time the body runs, so the key is built from the
  // member.
  explicit CounterPage(std::string name) : name(std::move(name)) { key = ValueKey<std::string>("page-" + this->name); }
  std::string name;
  std::unique_ptr<StateBase> createState() const override;
};

class CounterPageState final : public State<CounterPage> {
 public:
  ViewRef build(BuildContext&) override {
    return TextButton({.onPressed = [this] { setState([&] { ++taps; }); },
                       .child = Text(view().name + " " + std::to_string(taps))});
  }
  int taps = 0;
};
std::unique_ptr<StateBase> CounterPage::createState() const { return std::make_unique<CounterPageState>(); }

// Labels are capitalised and page names are not, so "Live" finds the tab and "live 0" the page.
TabLayoutTabs threeTabs() {
  return {{"Live", CounterPage("live")}, {"Upcoming", CounterPage("upcoming")}, {"Past", CounterPage("past")}};
}

class TabLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { freshBrightfenConfig(); }
  void TearDown() override {
    // The tree goes first, while the configuration it was built with is still in place.
    tester.reset();
    FlavorConfig::resetForTesting();
  }

  // Opens `layout` above a first page, as screens open it.
  void open(TabLayoutOptions options) {
    tester = std::make_unique<ViewTester>();
    tester->pumpView(Application({.navigatorKey = navigatorKey, .home = Text("below")}));
    // The options are captured by value because the builder can run after open() has returned.
    navigatorKey.currentState()->push(makePageRoute({.builder = [options](BuildContext&) { return TabLayout(options); }})).ignore();
    tester->pump(std::chrono::seconds(1));
  }
  TabController& controller() {
    // The cast throws if the element's view is not a TabBar. Another open() replaces the tree, so
    // a reference obtained before it must not be used afterwards.
    auto& bar = dynamic_cast<const TabBar&>(tester->element(find::byType<TabBar>()).view());
    return *bar.controller;
  }
  std::size_t routeCount() { return navigatorKey.currentState()->routes().size(); }

  GlobalKey<NavigatorState> navigatorKey;
  std::unique_ptr<ViewTester> tester;
};

TEST_F(TabLayoutTest, StartsOnTheInitialTabAndTapsAndSwipesMoveTogether) {
  open({.tabs = threeTabs(), .initialIndex = 2, .toolbarHeight = 20, .useNestedScroll = true, .useButtonsTabBar = true});
  EXPECT_EQ(controller().index(), 2);
  EXPECT_EQ(controller().previousIndex(), 2);  // placed, not animated there
  EXPECT_EQ(controller().length(), 3);
  EXPECT_TRUE(tester->exists(find::text("past 0")));

  tester->tap(find::text("Live"));
  tester->pumpAndSettle();
  EXPECT_EQ(controller().index(), 0);
  EXPECT_TRUE(tester->exists(find::text("live 0")));

  // Dragging 300 to the left brings in the page on the right, so index 0 becomes 1.
  tester->drag(find::text("live 0"), {-300, 0});
  tester->pumpAndSettle();
  EXPECT_EQ(controller().index(), 1);
  EXPECT_TRUE(tester->exists(find::text("upcoming 0")));
}

TEST_F(TabLayoutTest, ButtonsLookMarksTheSelectedPill) {
  open({.tabs = threeTabs(), .useNestedScroll = true, .useButtonsTabBar = true});
  ASSERT_TRUE(tester->exists(find::byKey(ValueKey<std::string>("tab-strip-buttons"))));
  // Looks the label up anew on each call and returns a copy of its style, so the values are those
  // of the latest build.
  auto labelStyle = [&](const std::string& label) {
    return *dynamic_cast<const Text&>(tester->element(find::text(label)).view()).style;
  };
  EXPECT_EQ(labelStyle("Live").color, Colors::white);
  EXPECT_EQ(labelStyle("Live").fontWeight, FontWeight::bold);
  EXPECT_EQ(labelStyle("Past").color, Colors::black);
  tester->tap(find::text("Past"));
  tester->pumpAndSettle();
  EXPECT_EQ(labelStyle("Past").color, Colors::white);
  EXPECT_EQ(labelStyle("Live").fontWeight, FontWeight::w600);
}

TEST_F(TabLayoutTest, NestedHeaderHasBackArrowTitleOrMarqueeAndClosesTheRoute) {
  struct Case {
    const char* name;
    std::optional<std::string> title;
    bool marquee;
  };
  for (const Case& c : {Case{"static title", "Tests", false}, Case{"marquee", "A rather long title of tests", true},
                        Case{"no title", std::nullopt, false}}) {
    open({.title = c.title, .tabs = threeTabs(), .useNestedScroll = true, .marqueeTitle = c.marquee, .useButtonsTabBar = true});
    EXPECT_EQ(tester->exists(find::byType<MarqueeText>()), c.marquee) << c.name;
    if (c.title) EXPECT_TRUE(tester->exists(find::text(*c.title))) << c.name;
    // The first page and the layout; the back arrow must remove the layout alone.
    EXPECT_EQ(routeCount(), 2u);
    tester->tap(find::byKey(ValueKey<std::string>("tab-layout-back")));
    tester->pump(std::chrono::seconds(1));
    EXPECT_EQ(routeCount(), 1u) << c.name;
  }
}

TEST_F(TabLayoutTest, PlainModeShowsNoTitleAndTheNormalStrip) {
  open({.title = "Hidden", .tabs = threeTabs(), .initialIndex = 1, .toolbarHeight = 0});
  EXPECT_FALSE(tester->exists(find::text("Hidden")));
  EXPECT_FALSE(tester->exists(find::byKey(ValueKey<std::string>("tab-layout-back"))));
  EXPECT_TRUE(tester->exists(find::byKey(ValueKey<std::string>("tab-strip-normal"))));
  EXPECT_EQ(controller().index(), 1);
  auto& appBar = dynamic_cast<const AppBar&>(tester->element(find::byType<AppBar>()).view());
  EXPECT_EQ(appBar.toolbarHeight, 0);
  // A page stands below this route, so an app bar left to itself could add a back arrow.
  EXPECT_FALSE(appBar.automaticallyImplyLeading);
}

TEST_F(TabLayoutTest, EmptyTabsShowAnEmptyStripAndNoPage) {
  // Both modes must still build a tab bar with a controller, here of length 0, or controller()
  // would have nothing to read.
  for (bool nested : {false, true}) {
    open({.title = "Nothing", .tabs = {}, .useNestedScroll = nested});
    EXPECT_EQ(controller().length(), 0);
    EXPECT_FALSE(tester->exists(find::byType<TabBarView>()));
  }
}

TEST_F(TabLayoutTest, RebuildKeepsTheControllerAndThePages) {
  ValueNotifier<std::string> title("One");
  tester = std::make_unique<ViewTester>();
  // A change of the title runs this builder again, with newly made pages. Their keys are the same
  // as before, so the tap counted earlier must still show as "upcoming 1".
  tester->pumpView(Application({.home = ValueListenableBuilder<std::string>(title, [](BuildContext&, const std::string& t) -> ViewRef {
                                  return TabLayout({.title = t, .tabs = threeTabs(), .useNestedScroll = true});
                                })}));
  tester->tap(find::text("Upcoming"));
  tester->pumpAndSettle();
  tester->tap(find::text("upcoming 0"));
  tester->pump();
  TabController* before = &controller();
  title.setValue("Two");
  tester->pump();
  EXPECT_TRUE(tester->exists(find::text("Two")));
  EXPECT_EQ(&controller(), before);
  EXPECT_EQ(controller().index(), 1);
  EXPECT_TRUE(tester->exists(find::text("upcoming 1")));
}

}  // namespace
}  // namespace app::testing
