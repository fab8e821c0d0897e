/*
 * Shows a downloaded PDF on a white page, using the native view when the remote configuration asks
 * for it.
 */
#include "app/screens/pdf/downloaded_pdf_viewer.h"

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/ui/custom_scaffold.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// One flag set to "1" is enough; with no configuration loaded the answer is no.
bool usesNativeView() {
  const auto& configuration = FlavorConfig::instance().remoteAppConfig;
  if (!configuration) return false;
  const auto& course = configuration->courseRemoteConfig;
  return course.PDF_OPEN_DIRECTLY_ON_WEB_IOS == "1" || course.PDF_OPEN_DIRECTLY_ON_WEB == "1" || course.USE_SECONDARY_PDF_VIEWER_IOS == "1";
}

}  // namespace

// A document that fails to open is only logged here; the caller gets no error back.
ViewRef nativePdfView(const std::string& path) {
  return PdfView(path, {.initialPage = 0, .onError = [](const std::string& error) { dLog("PDF error: " + error); }});
}

ViewRef DownloadedPDFViewer::build(BuildContext&) const {
  ViewRef body = usesNativeView() ? nativePdfView(path) : SizedBox::expand();
  return CustomScaffold({.body = std::move(body), .backgroundColor = Colors::white});
}

}  // namespace app
