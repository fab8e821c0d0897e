/*
 * Checks the rules that decide how a PDF is shown: the actions a save flag allows, the viewer's
 * web address, the choice of renderer and the page box. Most of it calls plain functions after
 * setting the edition settings or configuration they read; only the page box needs a widget, run
 * on a fake event loop.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/pdf/pdf_web_view.h"
#include "app/screens/pdf/primary_pdf_viewer.h"
#include "engine/core/fake_event_loop.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

TEST(PdfViewerRules, SaveFlagsPickTheActions) {
  struct Case {
    std::optional<std::string> flag;
    PdfSaveOptions options;
  };
  // "1" and "3" mean the same, "0" turns on the first option only, and an empty, absent or unknown
  // flag such as "7" falls back to the default options.
  for (const Case& c : {Case{"1", {true, true}}, Case{"3", {true, true}}, Case{"0", {true, false}}, Case{"", {}}, Case{std::nullopt, {}},
                        Case{"7", {}}})
    EXPECT_EQ(optionsForSaveFlag(c.flag), c.options) << c.flag.value_or("none");
}

TEST(PdfViewerRules, TheViewerAddressEscapesEachValueAndCarriesThePhoneInBase64) {
  auto settings = testing::sampleSettings();
  settings.apiBaseUrl = "https://api.example.com/api/";
  settings.pdfViewerHost = "";
  EditionSettings::install(settings);
  // Without a viewer host the address is built from the API base, with its "/api/" ending dropped.
  // Escaping keeps the document's own "&y=2" from being read as a parameter of the viewer. The ten
  // digits of the phone become 16 base64 characters ending in "==", which is escaped to %3D%3D.
  EXPECT_EQ(PdfWebView::generateUrl("https://h/a.pdf?x=1&y=2", "0", "9876543210"),
            "https://api.example.com/pdfjs/web/viewer.html?file=https%3A%2F%2Fh%2Fa.pdf%3Fx%3D1%26y%3D2&save_flag=0&phone=OTg3NjU0MzIxMA%3D%3D");
  settings.pdfViewerHost = "https://web.example.com";
  EditionSettings::install(settings);
  EXPECT_EQ(PdfWebView::generateUrl("l", "1", ""), "https://web.example.com/pdfjs/web/viewer.html?file=l&save_flag=1&phone=");
}

TEST(PdfViewerRules, TheConfigurationPicksTheRenderer) {
  auto& config = testing::freshBrightfenConfig();
  EXPECT_EQ(preparePdfViewer(false), PdfViewerType::primaryViewer);
  EXPECT_EQ(preparePdfViewer(true), PdfViewerType::webview);
  auto remote = std::make_shared<ConfigurationModel>();
  remote->courseRemoteConfig.PDF_OPEN_DIRECTLY_ON_WEB = "1";
  config.remoteAppConfig = remote;
  EXPECT_EQ(preparePdfViewer(false), PdfViewerType::webview);
  // The web flag from above is still set, so this also shows that the secondary viewer wins over
  // it when the argument is true.
  remote->courseRemoteConfig.USE_SECONDARY_PDF_VIEWER_IOS = "1";
  EXPECT_EQ(preparePdfViewer(true), PdfViewerType::secondaryViewer);
  EXPECT_FALSE(pdfRendererAvailable());
  EXPECT_EQ(toString(PdfViewerType::webview), "PdfViewerType.webview");
}

TEST(PdfViewerRules, ThePageBoxTakesDigitsAndTheCountReadsZero) {
  for (const auto& [text, page] : std::vector<std::pair<std::string, std::optional<int>>>{
           {"007", 7}, {" 12 ", 12}, {"", std::nullopt}, {"1a", std::nullopt}, {"-", std::nullopt}})
    EXPECT_EQ(PrimaryPdfViewer::requestedPage(text), page) << text;

  // Declared before the tester that runs on it, so that it is destroyed after it.
  engine::FakeEventLoop loop;
  engine::ViewTester tester(loop);
  tester.pumpView(engine::Application({.home = engine::Scaffold({.body = std::make_shared<PrimaryPdfViewer>("/tmp/a.pdf")})}));
  EXPECT_TRUE(tester.exists(engine::find::text(" / 0")));
  const auto box = engine::find::byType<engine::TextField>();
  // The box drops the letters and keeps the digits in order, leading zeros included: 0, 0 and 7
  // remain.
  tester.enterText(box, "a0b07");
  EXPECT_EQ(static_cast<const engine::TextField&>(tester.element(box).view()).controller->text(), "007");
}

}  // namespace
}  // namespace app
