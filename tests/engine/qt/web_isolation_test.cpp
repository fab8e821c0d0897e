/*
 * Checks the limits around a web view: which files an app page can read, which frames and origins
 * can post to the app's channel, and which addresses reach the desktop. The pages try these things
 * themselves and report over the "probe" channel, so the fixture's `messages` holds the outcome.
 * Where success would mean silence, a test first waits for a later message or event and then
 * asserts that nothing unwanted came before it.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "engine/widgets/web_assets.h"
#include "tests/engine/qt/web_view_fixture.h"

namespace engine {
namespace {

// Stands in for the desktop's opener of a scheme: records what the engine would have opened.
class DesktopOpener final : public QObject {
  Q_OBJECT

 public:
  explicit DesktopOpener(std::vector<QString> schemes) : schemes_(std::move(schemes)) {
    // Qt calls the handler by slot name, so `open` has to stay a slot taking one QUrl.
    for (const auto& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~DesktopOpener() override {
    // Handlers are registered for the whole process, so they are taken back before this object
    // goes.
    for (const auto& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<QString> opened;

 public Q_SLOTS:
  void open(const QUrl& url) { opened.push_back(url.toString()); }

 private:
  std::vector<QString> schemes_;
};

// A failed ASSERT leaves just this helper; the test records the failure and carries on.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

using WebIsolationTest = WebViewTest;

TEST_F(WebIsolationTest, AnAppPageGetsItsListedFilesAndReadsNoOtherFile) {
  QTemporaryDir folder;
  write(folder.filePath("lib.js"), "probe.postMessage('listed ran');");
  write(folder.filePath("unlisted.js"), "probe.postMessage('unlisted ran');");
  write(folder.filePath("secret.txt"), "SECRET");
  // lib.js is listed and page.js comes from a text, while unlisted.js lies in the same folder as
  // lib.js. Its refusal therefore shows that the list decides, not the folder.
  serveWebAssets({.name = "isolation", .folder = folder.path().toStdString(), .files = {"lib.js"},
                  .texts = {{"page.js", "probe.postMessage('text ran');"}}});
  const std::string secret = "file://" + folder.filePath("secret.txt").toStdString();
  // Each attempt posts a message whether it succeeds or fails, so a refusal can be waited for. The
  // XMLHttpRequest is synchronous (third argument false), which makes a refused read throw and
  // land in the catch.
  const std::string html = R"P(<html><head><script src="lib.js"></script><script src="page.js"></script>
<script src="unlisted.js" onerror="probe.postMessage('unlisted refused')"></script></head><body><script>
fetch(")P" + secret + R"P(").then(function (r) { return r.text(); }).then(function (t) { probe.postMessage('fetch read ' + t); },
                                                   function () { probe.postMessage('fetch refused'); });
try {
  var request = new XMLHttpRequest();
  request.open("GET", ")P" + secret + R"P(", false);
  request.send();
  probe.postMessage("xhr read " + request.responseText);
} catch (e) { probe.postMessage("xhr refused"); }
</script></body></html>)P";
  show(webAssetUrl("isolation"), recording({.html = html}));
  for (const char* expected : {"listed ran", "text ran", "unlisted refused", "fetch refused", "xhr refused"})
    EXPECT_TRUE(waitForMessage(expected)) << expected;
  // The success branches post what they read, so a leak would appear as "fetch read SECRET".
  for (const auto& message : messages) EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "unlisted ran"), 0);
}

TEST_F(WebIsolationTest, ChannelsAnswerOnlyTheMainFrameOfTheOriginTheAppLoaded) {
  // A frame of another origin speaks the channel's protocol over the engine's transport itself.
  server.page("/frame", R"P(<html><body><script>
var transport = window.qt && window.qt.webChannelTransport;
if (transport) transport.send(JSON.stringify({type: 6, object: "brightfenBridge", method: "post", args: ["probe", "from frame", ""], id: 1}));
if (window.probe) probe.postMessage("from frame");
</script></body></html>)P");
  server.page("/page", "<html><body><iframe src='" + server.url("/frame", "localhost") +
                           "'></iframe><script>window.addEventListener('load', function () { probe.postMessage('main'); });</script></body></html>");
  server.page("/elsewhere", "<html><body><script>probe.postMessage('elsewhere');</script></body></html>");
  server.page("/back", "<html><body><script>probe.postMessage('back');</script></body></html>");
  show(server.url("/page"), recording());
  ASSERT_TRUE(waitForMessage("main"));
  // Without this, a frame that was never fetched would pass for one that was refused.
  ASSERT_TRUE(server.seenPath("/frame"));

  // The page's script takes it to another origin, whose page posts; the app's own load then
  // brings it back, and messages come in order: the other origin's would have come first.
  web->runJavaScript("location.href = '" + server.url("/elsewhere", "localhost") + "';");
  // Two finished loads are expected here, /page and then /elsewhere, so the app's next load does
  // not cut off the second page's script.
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() >= 2; }, kWaitMs));
  web->loadUrl(server.url("/back"));
  ASSERT_TRUE(waitForMessage("back"));
  // Comparing the whole list also rules out "from frame", whether sent by the raw transport or by
  // `probe`.
  EXPECT_EQ(messages, (std::vector<std::string>{"main", "back"}));
}

TEST_F(WebIsolationTest, AddressesTheEngineWouldHandToTheDesktopNeverLeaveThroughIt) {
  DesktopOpener desktop({"mailto", "brightfen-other", "file"});
  std::vector<WebNavigationRequest> asked;
  auto options = recording();
  // The callback allows everything, so when nothing is opened outside, that is not because the app
  // said no.
  options.onNavigation = [&](const WebNavigationRequest& request) {
    asked.push_back(request);
    return WebNavigationDecision::allow;
  };
  server.page("/start", "<html><body><a href='mailto:someone@example.org' style='font-size:40px'>mail</a>"
                        "<script>probe.postMessage('ready');</script></body></html>");
  server.page("/after", "<html><body><script>probe.postMessage('after');</script></body></html>");
  show(server.url("/start"), options);
  ASSERT_TRUE(waitForMessage("ready"));
  web->runJavaScript("location.href = 'brightfen-other://open?data=1';");
  web->runJavaScript("location.href = 'file:///etc/hostname';");
  // A real click on the mail link.
  QWidget* input = controller->findChild<QWebEngineView*>()->focusProxy();
  // With 40 px text at the top of the page, the point (20, 20) falls on the link.
  QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return std::any_of(asked.begin(), asked.end(), [](const WebNavigationRequest& r) { return r.url.starts_with("mailto:"); });
  }, kWaitMs));
  // The app was asked about the tap; the engine went on with none of them, and opened none
  // outside (a script's go at another program's scheme is dropped before it is even asked).
  web->loadUrl(server.url("/after"));
  ASSERT_TRUE(waitForMessage("after"));
  // The text after << is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(desktop.opened.empty()) << desktop.opened.front().toStdString();
}

}  // namespace
}  // namespace engine

#include "web_isolation_test.moc"
