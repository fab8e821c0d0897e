/*
 * Plays the web backend's part for MyWebView: the tests take the built engine::WebView out of the
 * tree and call its callbacks by hand, while a recording controller notes the loads the screen
 * asks for. They cover the first address and its headers, the loading sign, which navigations are
 * allowed, cancelled or loaded again, the links handed to the launcher, and the release of the
 * controller. A tapped link can be loaded again only after created() has handed the controller
 * over.
 */
#include "app/ui/web/my_web_view.h"

#include <gtest/gtest.h>

#include "app/ui/state_views.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using engine::WebNavigationDecision;
using engine::WebNavigationKind;

// Stands in for the backend's controller: records the loads the screen asks for.
class RecordingController final : public engine::WebViewController {
 public:
  // The headers are kept next to the address because a link that is loaded again must carry the
  // referer too.
  void loadUrl(std::string url, std::map<std::string, std::string> headers) override { loads.emplace_back(std::move(url), std::move(headers)); }
  void loadHtml(std::string, std::string) override {}
  void runJavaScript(std::string) override {}
  void evaluateJavaScript(std::string, std::function<void(std::optional<std::string>)>) override {}
  void reload() override {}
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> loads;
};

class MyWebViewTest : public testing::UiTest {
 protected:
  // The referer goes into the edition's settings before any page is built. It must stay the same
  // as the value in `referer`, which the header checks compare with.
  void SetUp() override {
    EditionSettings settings = testing::sampleSettings();
    settings.defaultPlayerReferer = "https://player.brightfen.test/";
    EditionSettings::install(settings);
    UiTest::SetUp();
  }
  // Looks the view up on each call, as a rebuild can put another one in its place. Keep no
  // reference to it across a pump.
  const engine::WebView& page() { return static_cast<const engine::WebView&>(tester.element(engine::find::byType<engine::WebView>()).view()); }
  // The backend's part: the native view exists and hands over its controller.
  void created() {
    page().onWebViewCreated(controller);
    tester.pump();
  }
  std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
  const std::map<std::string, std::string> referer{{"Referer", "https://player.brightfen.test/"}};
};

TEST_F(MyWebViewTest, LoadsTheAddressWithTheRefererAndShowsLoadingWhileAPageLoads) {
  show(std::make_shared<MyWebView>("https://meet.example/class-7", MyWebViewOptions{.horizontalPadding = 10}));
  EXPECT_EQ(page().url, "https://meet.example/class-7");
  EXPECT_EQ(page().headers, referer);
  EXPECT_FALSE(page().mediaPlaybackRequiresUserGesture);
  const auto& origins = page().permissionOrigins;
  // The address's origin is its scheme and host, without the path /class-7. The checks search the
  // list, so its order and any further entries do not matter.
  EXPECT_NE(std::find(origins.begin(), origins.end(), "https://meet.example"), origins.end());
  EXPECT_NE(std::find(origins.begin(), origins.end(), "http://127.0.0.1:1"), origins.end());
  // The page is inset at left and right.
  const auto& inset = static_cast<const engine::Padding&>(
      tester.element(engine::find::byPredicate("page inset", [](const engine::Element& e) {
        auto* padding = dynamic_cast<const engine::Padding*>(&e.view());
        // Picks the Padding directly around the web view, as the tree may hold others.
        return padding && padding->child.as<engine::WebView>();
      })).view());
  EXPECT_EQ(inset.padding, engine::EdgeInsets::symmetric(10, 0));

  // Building the page does not show the sign by itself; it follows the start and finish callbacks,
  // each of which needs a pump to be drawn.
  EXPECT_FALSE(tester.exists(engine::find::byType<Loading>()));
  page().onPageStarted("https://meet.example/class-7");
  tester.pump();
  EXPECT_TRUE(tester.exists(engine::find::byType<Loading>()));
  page().onPageFinished("https://meet.example/class-7");
  tester.pump();
  EXPECT_FALSE(tester.exists(engine::find::byType<Loading>()));
}

TEST_F(MyWebViewTest, TappedLinksAreLoadedAgainWithTheHeadersOtherNavigationsGoAsTheyAre) {
  show(std::make_shared<MyWebView>("https://brightfen.example/page"));
  struct Case {
    engine::WebNavigationRequest request;
    WebNavigationDecision expected;
    bool reissued;
  };
  // Before the view has a controller nothing can be re-issued, so the page goes its own way.
  EXPECT_EQ(page().onNavigation({"https://other.example/", WebNavigationKind::linkTapped, true}), WebNavigationDecision::allow);
  created();
  // Only the first case meets all the conditions: a tapped link, an address that is not empty and
  // a true third field. It is cancelled because the screen loads the same address itself, with the
  // headers. What the app loaded must be allowed, or a load made this way would be stopped and
  // issued again without end.
  const std::vector<Case> cases = {
      {{"https://other.example/a", WebNavigationKind::linkTapped, true}, WebNavigationDecision::cancel, true},
      {{"https://other.example/b", WebNavigationKind::other, true}, WebNavigationDecision::allow, false},
      {{"https://other.example/c", WebNavigationKind::linkTapped, false}, WebNavigationDecision::allow, false},
      {{"https://brightfen.example/page", WebNavigationKind::loadedByApp, true}, WebNavigationDecision::allow, false},
      {{"", WebNavigationKind::linkTapped, true}, WebNavigationDecision::allow, false},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that entry 0 is the load of this one.
    controller->loads.clear();
    EXPECT_EQ(page().onNavigation(c.request), c.expected) << c.request.url;
    ASSERT_EQ(controller->loads.size(), c.reissued ? 1u : 0u) << c.request.url;
    if (c.reissued) {
      EXPECT_EQ(controller->loads[0].first, c.request.url);
      EXPECT_EQ(controller->loads[0].second, referer);
    }
  }
}

TEST_F(MyWebViewTest, ATappedLinkToAnythingButTheWebLeavesOnlyThroughTheLaunchersRules) {
  // The launcher is installed for the whole process, not for the fixture, so the one found here is
  // put back at the end for later tests.
  const auto before = platform::installedLauncher();
  auto desktop = std::make_shared<platform::FakeLauncher>();
  platform::installLauncher(desktop);
  show(std::make_shared<MyWebView>("https://brightfen.example/page"));
  created();
  // All four are cancelled in the page, but only the mailto address gets as far as the launcher;
  // the file, script and unknown app addresses are dropped.
  for (const char* url : {"mailto:help@brightfen.example", "file:///etc/hostname", "javascript:alert(1)", "otherapp://open?x=1"})
    EXPECT_EQ(page().onNavigation({url, WebNavigationKind::linkTapped, true}), WebNavigationDecision::cancel) << url;
  tester.pump();
  EXPECT_TRUE(controller->loads.empty()) << "none is loaded in the page";
  EXPECT_EQ(desktop->opened, std::vector<std::string>{"mailto:help@brightfen.example"});
  platform::installLauncher(before);
}

TEST_F(MyWebViewTest, LeavingTheScreenReleasesTheController) {
  show(std::make_shared<MyWebView>("https://brightfen.example/page"));
  created();
  // The fixture holds one reference itself, so a count above 1 means that the screen keeps its
  // own. Showing another page in its place must bring the count back to 1.
  EXPECT_GT(controller.use_count(), 1);
  show(engine::Text("elsewhere"));
  EXPECT_EQ(controller.use_count(), 1);
}

}  // namespace
}  // namespace app
