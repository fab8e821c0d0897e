/*
 * Moves between pages with moveTo and checks the routes left on the stack, the page on top and the
 * log line of a move. The navigation tests show a home page first and let the animation settle
 * before they count routes; the last test reads a route's transition without showing it.
 */
#include <gtest/gtest.h>

#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using namespace engine;
using namespace std::chrono_literals;

class PageRouteTest : public testing::UiTest {
 protected:
  void openPages(int count) {
    for (int i = 0; i < count; ++i) {
      moveTo(nav().context(), Text("page " + std::to_string(i)));
      tester.pumpAndSettle();
    }
  }
};

TEST_F(PageRouteTest, OptionsDecideWhatStaysBelow) {
  struct Case {
    const char* name;
    MoveToOptions options;
    std::size_t routes;
  };
  // Home and two pages put the stack at 3. A push makes it 4, a replacement takes the top page's
  // place and keeps 3, a clear leaves the target alone.
  for (const Case& c : {Case{"push", {}, 4u}, Case{"replace", {.pushReplacement = true}, 3u},
                        Case{"clear", {.clearRoute = true}, 1u}, Case{"both: clear wins", {.clearRoute = true, .pushReplacement = true}, 1u}}) {
    SCOPED_TRACE(c.name);
    show(Text("home"));
    nav().popUntil(RoutePredicates::isFirst());
    tester.pumpAndSettle();
    openPages(2);
    moveTo(nav().context(), Text("target"), c.options);
    tester.pumpAndSettle();
    EXPECT_EQ(routeCount(), c.routes);
    EXPECT_TRUE(tester.exists(find::text("target")));
  }
}

TEST_F(PageRouteTest, NoPageOpensNothing) {
  show(Text("home"));
  // clearRoute is set too, so a move that cleared the stack before it looked at the page would
  // lose home and fail here.
  moveTo(nav().context(), nullptr, {.clearRoute = true});
  tester.pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_TRUE(tester.exists(find::text("home")));
}

// Debug lines, never the program's standard output (nothing at all in release builds).
TEST_F(PageRouteTest, EachMoveIsADebugLine) {
  show(Text("home"));
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  ::testing::internal::CaptureStdout();
  moveTo(nav().context(), Text("target"));
  tester.pumpAndSettle();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // The sink refers to the local `lines`, so it is taken out before they go.
  setLogSink({});
#ifdef NDEBUG
  EXPECT_TRUE(lines.empty());
#else
  EXPECT_EQ(lines, (std::vector<std::string>{"Navigating to => Text"}));
#endif
}

TEST_F(PageRouteTest, PagesSlideUpOnTheEaseCurve) {
  const auto transition = pageRoute(NoData())->transition();
  EXPECT_EQ(transition.kind, PageTransition::Kind::slideUp);
  EXPECT_EQ(transition.curve, Curves::ease);
}

}  // namespace
}  // namespace app
