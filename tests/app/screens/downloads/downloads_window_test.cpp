/*
 * Drives the downloads page and the PDF page in a real window and judges their layout by comparing
 * the rectangles of what is on screen. Both tests sign in first; one then taps through the bar,
 * while the other pushes the PDF page straight from the home element. Each measurement follows a
 * wait for the view it measures. The saved screenshots are for people to look at and are not
 * compared with anything.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "app/helpers/page_route.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/pdf/pdf_web_view.h"
#include "engine/widgets/widgets.h"
#include "platform/firebase/crashlytics/crashlytics.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The downloads page and the PDF page in the real window, reached from the signed-in home.
class DownloadsWindowTest : public testing::RealWindowFixture {
 protected:
  // Qt takes this attribute into account when the application is constructed. A later test in the
  // same process finds an application already there and leaves the attribute alone.
  void SetUp() override {
    // The PDF page is a web page: the web engine needs this before the application exists.
    if (!QCoreApplication::instance()) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The base set-up comes after the attribute, since it may create the application.
    RealWindowFixture::SetUp();
  }
};

TEST_F(DownloadsWindowTest, TheBarOpensTheDownloadsWithTheirTwoTabs) {
  signInToHome();
  ASSERT_TRUE(driver->waitFor(text("Downloads"), std::chrono::seconds(20)));
  driver->tap(text("Downloads"));
  ASSERT_TRUE(driver->waitFor(byType<DownloadedVideos>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("PDFs")));
  const QRect videos = driver->rectOf(text("Videos"));
  const QRect pdfs = driver->rectOf(text("PDFs"));
  EXPECT_EQ(videos.center().y(), pdfs.center().y()) << "the tabs share one row";
  EXPECT_LT(videos.right(), pdfs.left());
  EXPECT_LT(videos.top(), 200) << "the tabs sit under the title bar";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/downloads_videos.png");

  driver->tap(text("PDFs"));
  ASSERT_TRUE(driver->waitFor(byType<DownloadedPdf>()));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/downloads_pdfs.png");
}

TEST_F(DownloadsWindowTest, APdfShowsInTheViewerPageUnderTheTitleWithoutActions) {
  signInToHome();
  auto& home = driver->element(byType<Home>());
  // The link leads to the fixture's own server, so the page needs no outside network. The path is
  // joined without a slash, so the root URL has to end in one.
  const std::string link = server.rootUrl() + "files/pdf/algebra.pdf";
  moveTo(home, std::make_shared<MyPDFViewer>(models::CourseWiseDownloadData::others(), "Algebra notes", "801", link, "1"));
  ASSERT_TRUE(driver->waitFor(byType<PdfWebView>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(byType<engine::WebView>(), std::chrono::seconds(20)));
  // Looking the key up with at throws when it was never set, so a missing key fails the test just
  // as a wrong value does.
  EXPECT_EQ(platform::firebase::Crashlytics::instance().customKeys().at("onPdfScreen"), "true");
  const QRect title = driver->rectOf(text("Algebra notes"));
  const QRect page = driver->rectOf(byType<engine::WebView>());
  EXPECT_GT(page.top(), title.bottom()) << "the page is under the title bar";
  EXPECT_EQ(page.width(), 400);
  EXPECT_GT(page.height(), 500);
  EXPECT_FALSE(driver->exists(byType<engine::FloatingActionButton>())) << "this platform shows the web page, with no actions";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/pdf_viewer.png");

  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<MyPDFViewer>()));
}

}  // namespace
}  // namespace app
