/*
 * Checks how a question's HTML is prepared and shown: trimming the text, choosing between the
 * plain HTML view and the web page, finding and loading its fonts, and sizing the page. Font
 * loading runs against a small loopback server that counts requests. The loader tests need no real
 * page: they call the channel and navigation callbacks of the built WebView themselves and look at
 * what the tree shows next. The height cache, the loaded fonts and the launcher are shared by the
 * process, so the tests use texts and names of their own or put things back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <httplib.h>
#include <iterator>
#include <thread>

#include "app/ui/state_views.h"
#include "app/ui/test_html/font_helper.h"
#include "app/ui/test_html/html_height_cache.h"
#include "app/ui/test_html/test_html_loader.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/widgets/font_loader.h"
#include "engine/widgets/widgets.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using namespace engine;

// Only the very last full stop goes: one inside the closing tag stays, and "Delhi.." keeps its
// first.
TEST(TestHtmlText, ShownTextIsTrimmedAndLosesOneFinalFullStop) {
  const struct {
    const char* html;
    const char* shown;
  } cases[] = {
      {"<p>Pick one.</p>.", "<p>Pick one.</p>"},
      {"  <p>Pick one</p>  ", "<p>Pick one</p>"},
      {"Delhi.", "Delhi"},
      {"Delhi..", "Delhi."},
      {"  \n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(_processHtml(c.html), c.shown) << c.html;
}

// Maths marks or "data.dat" in the text choose the web page; otherwise the flag decides. A font
// family in a style block is no reason by itself.
TEST(TestHtmlText, MathsAndAskedForTextsGoToTheWebPage) {
  const struct {
    const char* html;
    bool forced;
    bool page;
  } cases[] = {
      {R"(<p>Solve \(x^2 = 4\)</p>)", false, true},
      {"<p>$$a+b$$</p>", false, true},
      {"<p>data.dat chart</p>", false, true},
      {"<p>Plain words</p>", true, true},
      {"<style>p { font-family: 'Kruti'; }</style><p>Plain words</p>", false, false},
      {"<p>Costs 5 rupees</p>", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(usesWebPage(c.html, c.forced), c.page) << c.html;
}

TEST(FontDiscovery, FamiliesInOrderWithTheirFirstLink) {
  const std::string html =
      "<style>@font-face { font-family: 'Kruti Dev'; src: url('https://fonts.example/kruti.ttf'); }"
      "p { font-family: \"Mangal\"; }</style>"
      "<style>@font-face { font-family: Kruti Dev; src: url(https://fonts.example/other.woff2); }</style>"
      "<p style=\"color: red; font-family: Nirmala;\">text</p>";
  const auto links = FontHelper().extractFontLinksAndFamilies(html);
  // Mangal has no source of its own and takes the link from its style block. Kruti Dev comes
  // again, unquoted and with another link, but keeps its place and first link. Nirmala stands in a
  // style attribute and is listed with an empty link.
  const FontHelper::FontLinks expected{{"Kruti Dev", "https://fonts.example/kruti.ttf"},
                                       {"Mangal", "https://fonts.example/kruti.ttf"},
                                       {"Nirmala", ""}};
  EXPECT_EQ(links, expected);
}

TEST(FontDiscovery, AFamilyRuleWithoutAnyFontLinkAddsNothing) {
  EXPECT_TRUE(FontHelper().extractFontLinksAndFamilies("<style>p { font-family: Mangal; }</style><p>x</p>").empty());
  // References are decoded before the search.
  const auto links = FontHelper().extractFontLinksAndFamilies("<p style=&quot;font-family: Arial;&quot;>x</p>");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].first, "Arial");
}

// A font file over loopback, counted per request.
class FontServer {
 public:
  // The handler is set and the port bound before the thread starts, so url() is right from the
  // first call. The final wait makes sure the server is running before the destructor can stop it.
  // If the font file cannot be read, font_ stays empty and hasFont() is false.
  FontServer() {
    std::ifstream in("/usr/share/fonts/truetype/katex/KaTeX_Main-Regular.ttf", std::ios::binary);
    font_.assign(std::istreambuf_iterator<char>(in), {});
    server_.Get("/fonts/main.ttf", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.set_content(font_, "font/ttf");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds the server when it stops
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // Stopping ends the listening loop, which lets the join return; a thread still joinable when
  // destroyed would end the process.
  ~FontServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool hasFont() const { return !font_.empty(); }
  // Atomic because the server's threads count while the test's thread reads.
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  std::string font_;
  int port_ = 0;
  std::thread thread_;
};

TEST(FontLoading, AFamilyIsFetchedAndRegisteredOncePerRun) {
  FontServer server;
  ASSERT_TRUE(server.hasFont()) << "fonts-katex is installed by ./dev setup";
  FakeEventLoop loop;
  // Sample Missing has no source of its own and takes Sample Main's link, so the same file is
  // fetched twice. Registered families outlast the test, so these names must not be loaded by
  // another test in the process, or the counts would change.
  const std::string html = "<style>@font-face { font-family: 'Sample Main'; src: url('" + server.url("/fonts/main.ttf") +
                           "'); } p { font-family: 'Sample Missing'; }</style>"
                           "<p style=\"font-family: Sample Inline;\">x</p>";
  // Each run makes a new FontHelper, so what keeps the second run from fetching is state that the
  // helpers share.
  auto run = [&] {
    auto future = FontHelper().loadFontsFromHtml(html);
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
  };
  run();
  const int fetched = server.requests.load();
  EXPECT_EQ(fetched, 2) << "each family with a link, in turn";
  run();
  EXPECT_EQ(server.requests.load(), fetched) << "a registered family is not fetched again";
  const auto registered = FontLoader::registeredFamilies();
  EXPECT_EQ(std::count(registered.begin(), registered.end(), "Sample Main"), 1);
  const auto& loaded = FontHelper::loadedFonts();
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "Sample Main"), loaded.end());
  // The inline family has no link: it fails quietly and is tried again at each run.
  EXPECT_EQ(std::find(loaded.begin(), loaded.end(), "Sample Inline"), loaded.end());
}

class TestHtmlLoaderTest : public testing::UiTest {
 protected:
  // Gives the height the container was told to take, not the one its animation has reached. -1
  // stands for no height set, which differs from a height of 0.
  double shownHeight() {
    return dynamic_cast<const AnimatedContainer&>(tester.element(find::byType<AnimatedContainer>()).view()).height.value_or(-1);
  }
  // Plays the page's part by handing the message straight to the loader's channel, then builds a
  // frame. at() throws if the channel is not registered.
  void report(const std::string& message) {
    const auto& web = dynamic_cast<const WebView&>(tester.element(find::byType<WebView>()).view());
    web.javaScriptChannels.at("ResizeChannel")(message);
    tester.pump();
  }
};

TEST_F(TestHtmlLoaderTest, TheMeasuredHeightIsRememberedForTheNextLoaderOfTheText) {
  // The cache serves the whole process, so a text shared with another test might already have a
  // height and skip the loading state.
  const std::string html = "<p>\\(a^2 + b^2\\) unique to this test</p>";
  show(std::make_shared<TestHtmlLoader>(TestHtmlLoaderOptions{.html = html}));
  EXPECT_TRUE(tester.exists(find::byType<Loading>()));
  EXPECT_EQ(shownHeight(), 0);
  for (const char* ignored : {"abc", "0", "-5", ""}) report(ignored);
  EXPECT_TRUE(tester.exists(find::byType<Loading>())) << "only a positive number is a height";
  report("240.5");
  EXPECT_FALSE(tester.exists(find::byType<Loading>()));
  EXPECT_EQ(shownHeight(), 240.5);
  EXPECT_EQ(HtmlHeightCache::instance().getHeight(html), 240.5);

  // Something else is shown in between, so that the second loader starts afresh instead of taking
  // over the first one's state.
  show(SizedBox(SizedBoxOptions{}));
  show(std::make_shared<TestHtmlLoader>(TestHtmlLoaderOptions{.html = html}));
  EXPECT_FALSE(tester.exists(find::byType<Loading>())) << "a second loader starts at the cached height";
  EXPECT_EQ(shownHeight(), 240.5);
  tester.pump(std::chrono::seconds(5));
  EXPECT_EQ(shownHeight(), 240.5) << "no fallback once a height is known";
}

TEST_F(TestHtmlLoaderTest, APageThatNeverReportsIsShownAHundredHighAfterThreeSeconds) {
  show(std::make_shared<TestHtmlLoader>(TestHtmlLoaderOptions{.html = "<p>$$x$$ never measured</p>"}));
  tester.pump(std::chrono::milliseconds(2900));
  EXPECT_TRUE(tester.exists(find::byType<Loading>()));
  // 2900 and 200 milliseconds make 3100, just past the limit of 3000.
  tester.pump(std::chrono::milliseconds(200));
  EXPECT_FALSE(tester.exists(find::byType<Loading>()));
  EXPECT_EQ(shownHeight(), 100);
  report("180");
  EXPECT_EQ(shownHeight(), 180) << "a late report still resizes it";
}

TEST_F(TestHtmlLoaderTest, ThePageIsTheAppsOwnWithOnlyKatexAndItsScriptAllowedToRun) {
  show(std::make_shared<TestHtmlLoader>(TestHtmlLoaderOptions{.html = "<p>\\(x\\) and a <a href='https://example.org/'>link</a></p>"}));
  const auto& web = dynamic_cast<const WebView&>(tester.element(find::byType<WebView>()).view());
  ASSERT_TRUE(web.html);
  EXPECT_EQ(web.url, "brightfen-asset://katex/");
  EXPECT_EQ(web.html->find("file:"), std::string::npos);
  EXPECT_EQ(web.html->find("cdn"), std::string::npos);
  EXPECT_NE(web.html->find("<script src=\"brightfen-asset://katex/katex.min.js\">"), std::string::npos);
  EXPECT_NE(web.html->find("default-src 'none'; script-src brightfen-asset://katex/katex.min.js brightfen-asset://katex/contrib/auto-render.js "
                           "brightfen-asset://katex/page.js;"),
            std::string::npos);
  EXPECT_LT(web.html->find("Content-Security-Policy"), web.html->find("<body>")) << "the policy stands before the text";
  EXPECT_TRUE(web.transparentBackground);
  // What the page may load: KaTeX's files as installed, and its own script.
  const auto served = servedWebAssets();
  const auto katex = std::find_if(served.begin(), served.end(), [](const WebAssets& set) { return set.name == "katex"; });
  ASSERT_NE(katex, served.end());
  const auto& assets = *katex;
  EXPECT_EQ(assets.folder, "/usr/share/javascript/katex");
  for (const char* file : {"katex.min.js", "katex.min.css", "contrib/auto-render.js", "fonts/KaTeX_Main-Regular.ttf"})
    EXPECT_NE(std::find(assets.files.begin(), assets.files.end(), file), assets.files.end()) << file;
  // page.js is served from a text and not from the folder. It posts to the same channel that
  // report() calls directly.
  EXPECT_NE(assets.texts.at("page.js").find("ResizeChannel.postMessage"), std::string::npos);
}

TEST_F(TestHtmlLoaderTest, OnlyATappedLinkLeavesThePageAndOnlyThroughTheLauncher) {
  // The launcher is shared by the process, so the earlier one is kept here and put back at the
  // end.
  const auto before = platform::installedLauncher();
  auto desktop = std::make_shared<platform::FakeLauncher>();
  platform::installLauncher(desktop);
  show(std::make_shared<TestHtmlLoader>(TestHtmlLoaderOptions{.html = "<p>\\(x\\) navigations</p>"}));
  const auto& web = dynamic_cast<const WebView&>(tester.element(find::byType<WebView>()).view());
  ASSERT_TRUE(web.onNavigation);
  // The kind of request counts as well as its address: the page's own address is allowed when the
  // app loads it and refused otherwise. A tapped web link is refused too, since it opens outside
  // the page, and a tapped file link is neither followed nor opened.
  const struct {
    WebNavigationRequest request;
    WebNavigationDecision decision;
  } cases[] = {
      {{.url = web.url, .kind = WebNavigationKind::loadedByApp}, WebNavigationDecision::allow},
      {{.url = "https://example.org/?stolen", .kind = WebNavigationKind::other}, WebNavigationDecision::cancel},
      {{.url = "https://example.org/?refresh", .kind = WebNavigationKind::redirect}, WebNavigationDecision::cancel},
      {{.url = "https://example.org/?form", .kind = WebNavigationKind::formSubmitted}, WebNavigationDecision::cancel},
      {{.url = "https://example.org/?frame", .kind = WebNavigationKind::other, .mainFrame = false}, WebNavigationDecision::cancel},
      {{.url = web.url, .kind = WebNavigationKind::other}, WebNavigationDecision::cancel},
      {{.url = "file:///etc/hostname", .kind = WebNavigationKind::linkTapped}, WebNavigationDecision::cancel},
      {{.url = "https://example.org/tapped", .kind = WebNavigationKind::linkTapped}, WebNavigationDecision::cancel},
  };
  for (const auto& c : cases) EXPECT_EQ(web.onNavigation(c.request), c.decision) << c.request.url;
  tester.pump();
  // Comparing the whole list shows that none of the other seven requests was opened.
  EXPECT_EQ(desktop->opened, std::vector<std::string>{"https://example.org/tapped"});
  platform::installLauncher(before);
}

TEST_F(TestHtmlLoaderTest, TheSelectorShowsPlainTextTrimmedAndMathsNotInteractiveBehindAnIgnoredPointer) {
  // In the first text the outer spaces go before the final full stop, or the stop would not be
  // last. Neither selector sets interactive, so the maths lies behind an IgnorePointer.
  show(Column({.children = {std::make_shared<TestHtmlWidgetSelector>(TestHtmlWidgetSelectorOptions{.html = "  <p>Plain answer.</p>. "}),
                            std::make_shared<TestHtmlWidgetSelector>(TestHtmlWidgetSelectorOptions{.html = "<p>\\(y\\)</p>"})}}));
  const auto& html = dynamic_cast<const Html&>(tester.element(find::byType<Html>()).view());
  EXPECT_EQ(html.data, "<p>Plain answer.</p>");
  EXPECT_TRUE(tester.exists(descendantOf(find::byType<IgnorePointer>(), find::byType<TestHtmlLoader>())));
}

}  // namespace
}  // namespace app
