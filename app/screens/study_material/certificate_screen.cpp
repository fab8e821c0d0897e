/*
 * Shows a certificate's web page and, behind a floating button, saves the same document as a PDF.
 * build deciphers the address once and gives it to both the page and the button. A download puts
 * up a loader, picks a free title, exports the file, takes the loader down and reports the outcome
 * in a dialog.
 */
#include "app/screens/study_material/certificate_screen.h"

#include <filesystem>

#include "app/api/security.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData kDownload{0xe2c4, "MaterialIcons", "file_download"};

// The address is taken by value because this coroutine runs detached and must own it across its
// suspensions.
Future<void> _onDownloadButtonPressed(BuildContext& context, std::string address) {
  RouteRef loader = UIHelper::showLoaderDialog(context);
  // Fetched before the first suspension, so the loader can be removed even if the screen's context
  // is gone by then.
  NavigatorState& navigator = Navigator::of(context);
  std::string message;
  try {
    // Without an address there is nothing to save: an empty file is no certificate.
    if (address.empty()) throw std::runtime_error("no certificate address");
    const std::string path = co_await DownloadHelper::exportToDevice(freeCertificateTitle(), DownloadContentType::pdf, address);
    message = "Certificate downloaded successfully : \n" + path + " ";
  } catch (...) {
    message = "Error downloading Certificate";
  }
  // Reached after success and failure alike, since the catch above swallows everything. It must
  // precede the mounted check, or closing the screen mid-download would leave the loader up.
  navigator.removeRoute(*loader);
  if (!context.mounted()) co_return;
  co_await UIHelper::showDialogMessage(context, message);
}

}  // namespace

std::string freeCertificateTitle() {
  const std::filesystem::path folder = documentsDirectory();
  std::string title = "Certificate";
  // With files for "Certificate" and "Certificate 2" present, both are tried in turn and
  // "Certificate 3" is returned.
  for (int number = 2; std::filesystem::exists(folder / (fileNameFromTitle(title) + ".pdf")); ++number)
    title = "Certificate " + std::to_string(number);
  return title;
}

ViewRef CertificateScreen::build(BuildContext& context) const {
  std::string address;
  try {
    address = Security::decrypt(certificateUrl);
  } catch (const std::exception&) {
    // A damaged address shows an empty page rather than failing the screen.
  }
  return Stack({.children = {std::make_shared<MyWebView>(address, MyWebViewOptions{.showAppBar = true}),
                             Positioned({.right = 16, .bottom = 16,
                                         .child = FloatingActionButton({.onPressed = [&context, address] {
                                                                          _onDownloadButtonPressed(context, address).detach();
                                                                        },
                                                                        .child = Icon(kDownload, {.color = Colors::white})})})}});
}

}  // namespace app
