/*
 * Checks a web view from both ends: what the server was sent and what the app was told. Pages
 * announce themselves with "ready", and a test that waits for it a second time clears `messages`
 * first, or the old report would end the wait at once. Expected addresses are built from the
 * server's port, which differs between runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWebEngineView>
#include <memory>

#include "engine/qt/view_controller.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/web_view_fixture.h"

namespace engine {
namespace {

// Posted from the load event, which waits for images and frames, so "ready" also means those have
// been dealt with.
const std::string kReady = "<script>window.addEventListener('load', function () { probe.postMessage('ready'); });</script>";

TEST_F(WebViewTest, OwnLoadCarriesHeadersAndThePageReportsOverItsChannel) {
  // /picture has no page and gets a 404, but the server still records the request, which is all
  // the test needs.
  server.page("/page", "<html><body><img src='/picture'><iframe src='" + server.url("/frame", "localhost") + "'></iframe>" + kReady +
                           "</body></html>");
  server.page("/frame", "<html><body>frame</body></html>");
  const std::string referer = server.url("/player/");
  show(server.url("/page"), recording({.headers = {{"Referer", referer}, {"X-Edition", "brightfen"}}}));

  ASSERT_TRUE(waitForMessage("ready"));
  // The finished callback and the channel message arrive separately, so "ready" alone does not
  // show that `finished` has an entry.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.empty() && server.seenPath("/frame"); }, kWaitMs));
  const auto page = server.seenPath("/page");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->header("Referer"), referer);
  EXPECT_EQ(page->header("X-Edition"), "brightfen");
  // The page's own requests, to its host and to another one, carry neither.
  for (const std::string path : {"/picture", "/frame"}) {
    const auto request = server.seenPath(path);
    ASSERT_TRUE(request) << path;
    // The page's own requests may well carry a Referer naming the page, so this one is compared
    // with the app's value, while X-Edition has to be absent altogether.
    EXPECT_NE(request->header("Referer"), referer) << path;
    EXPECT_FALSE(request->header("X-Edition")) << path;
  }
  EXPECT_EQ(started.front(), server.url("/page"));
  EXPECT_EQ(finished.front(), server.url("/page"));
  EXPECT_TRUE(web);
}

TEST_F(WebViewTest, RefererToAnotherOriginIsCutToWhatTheEngineSends) {
  server.page("/cross", "<html><body>" + kReady + "</body></html>");
  show(server.url("/cross", "localhost"), recording({.headers = {{"Referer", server.url("/player/")}}}));
  ASSERT_TRUE(waitForMessage("ready"));
  EXPECT_EQ(server.seenPath("/cross")->header("Referer"), server.url("/"));

  // From https to plain http the engine sends no Referer; the page still loads.
  messages.clear();
  server.page("/down", "<html><body>" + kReady + "</body></html>");
  web->loadUrl(server.url("/down"), {{"Referer", "https://player.brightfen.test/"}});
  ASSERT_TRUE(waitForMessage("ready"));
  EXPECT_FALSE(server.seenPath("/down")->header("Referer"));
}

TEST_F(WebViewTest, NavigationCallbackCancelsATappedLinkButNotAScriptsNavigation) {
  // Both pages share this body, so the link is in the same place after the scripted navigation,
  // and with no margin the point (20, 20) falls on it.
  const std::string links = "<html><body style='margin:0'><a href='/next' style='font-size:40px'>next</a>" + kReady + "</body></html>";
  server.page("/links", links);
  server.page("/scripted", links);
  std::vector<WebNavigationRequest> asked;
  auto options = recording();
  options.onNavigation = [&](const WebNavigationRequest& request) {
    asked.push_back(request);
    return request.kind == WebNavigationKind::linkTapped ? WebNavigationDecision::cancel : WebNavigationDecision::allow;
  };
  show(server.url("/links"), options);
  ASSERT_TRUE(waitForMessage("ready"));
  // The callback is asked about the app's own load too, which is why the script's navigation is
  // entry 1 and the tap entry 2.
  EXPECT_EQ(asked.at(0).kind, WebNavigationKind::loadedByApp);

  // Before the student has touched the page, its script navigates: allowed, and it goes out.
  messages.clear();
  web->runJavaScript("location.href = '/scripted';");
  ASSERT_TRUE(waitForMessage("ready"));
  EXPECT_EQ(asked.at(1).url, server.url("/scripted"));
  EXPECT_EQ(asked.at(1).kind, WebNavigationKind::other);

  // A real click, through the page's input widget.
  QWidget* input = controller->findChild<QWebEngineView*>()->focusProxy();
  // The click goes to the view's focus proxy because that inner widget, not the view, takes the
  // page's input.
  QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() >= 3; }, kWaitMs));
  EXPECT_EQ(asked[2].url, server.url("/next"));
  EXPECT_EQ(asked[2].kind, WebNavigationKind::linkTapped);
  EXPECT_TRUE(asked[2].mainFrame);
  // Cancelled: the page stays and reports again when asked to.
  messages.clear();
  // The path in the answer shows which page is still there: "/next" would mean that the cancel had
  // no effect.
  web->runJavaScript("probe.postMessage(location.pathname);");
  ASSERT_TRUE(waitForMessage("/scripted"));
  // The cancel came before any request went out, so the server never saw the path.
  EXPECT_FALSE(server.seenPath("/next"));
}

// A page that embeds a PDF gets the engine's viewer for it, not an empty plug-in box.
TEST_F(WebViewTest, APageCanShowAPdfInTheEnginesViewer) {
  server.page("/pdf", "<html><body><script>probe.postMessage('pdf ' + navigator.pdfViewerEnabled + ' ' + "
                      "(navigator.mimeTypes['application/pdf'] ? 'typed' : 'untyped'));</script></body></html>");
  show(server.url("/pdf"), recording());
  EXPECT_TRUE(waitForMessage("pdf true typed")) << (messages.empty() ? "no report" : messages.back());
}

TEST_F(WebViewTest, PermissionsAreGrantedToListedOriginsOnly) {
  const std::string ask =
      "<html><body><script>Notification.requestPermission().then(function (r) { probe.postMessage(r); });</script></body></html>";
  server.page("/ask", ask);
  show(server.url("/ask"), recording({.permissionOrigins = {server.url("")}}));
  EXPECT_TRUE(waitForMessage("granted"));

  messages.clear();
  // The same server and page under another host name are a different origin, so the permission
  // given above does not carry over.
  web->loadUrl(server.url("/ask", "localhost"));
  EXPECT_TRUE(waitForMessage("denied"));
}

}  // namespace
}  // namespace engine
