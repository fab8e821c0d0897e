/*
 * Shows a PDF through a web viewer page in the embedded browser. The state builds the address from
 * the link, save flag and phone, loads it with the Referer headers and reports the finished page
 * through the shared notifier.
 */
#include "app/screens/pdf/pdf_web_view.h"

#include "app/config/default_config.h"
#include "app/config/edition_settings.h"
#include "app/ui/custom_scaffold.h"
#include "engine/widgets/widgets.h"
#include "platform/cipher/cipher.h"
#include "platform/text/uri_text.h"

using namespace engine;

namespace app {

namespace {

// The maker's web host: the setting, else the origin of the API's address.
std::string viewerHost() {
  const auto& settings = EditionSettings::current();
  if (!settings.pdfViewerHost.empty()) return settings.pdfViewerHost;
  const auto parts = platform::parseUri(settings.apiBaseUrl);
  // Keeps just the scheme and authority of the API's address, so its path does not end up in front
  // of the viewer's own.
  return parts.scheme + "://" + parts.authority.value_or("");
}

class PdfWebViewState final : public State<PdfWebView> {
 public:
  void dispose() override {
    // The notifier is the page's to release: nothing may be told after the page has gone.
    alive_.reset();
  }
  ViewRef build(BuildContext&) override {
    std::weak_ptr<bool> alive = alive_;
    auto loading = view().loading;
    // The callback captures alive and loading by value rather than this, so it can run after the
    // state is gone. loading may be null when the caller wants no report.
    auto page = WebView(PdfWebView::generateUrl(view().link, view().saveFlag, view().phone),
                        {.headers = DefaultConfig::getRefererHeader(),
                         .onPageFinished = [alive, loading](const std::string&) {
                           if (!alive.expired() && loading) loading->setValue(true);
                         }});
    return CustomScaffold({.body = page, .showAppBar = view().showAppBar, .backgroundColor = Colors::white});
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::string PdfWebView::generateUrl(const std::string& link, const std::string& saveFlag, const std::string& phone) {
  using platform::encodeUriComponent;
  // Without the encoding, an "&" in the link would end the file parameter early. Base64 text can
  // hold "+", "/" and "=", so it is encoded as well: phone "12345" becomes "MTIzNDU=" and then
  // "MTIzNDU%3D".
  return viewerHost() + "/pdfjs/web/viewer.html?file=" + encodeUriComponent(link) + "&save_flag=" + encodeUriComponent(saveFlag) +
         "&phone=" + encodeUriComponent(platform::base64Encode(phone));
}

std::unique_ptr<StateBase> PdfWebView::createState() const { return std::make_unique<PdfWebViewState>(); }

}  // namespace app
