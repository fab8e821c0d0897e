#pragma once

#include <memory>
#include <string>

#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"

namespace app {

// The web PDF viewer page in the embedded browser, with the player's Referer.
class PdfWebView final : public engine::StatefulView {
 public:
  PdfWebView(std::string link, std::string saveFlag, std::string phone, std::shared_ptr<engine::ValueNotifier<bool>> loading,
             bool showAppBar)
      : link(std::move(link)), saveFlag(std::move(saveFlag)), phone(std::move(phone)), loading(std::move(loading)), showAppBar(showAppBar) {}
  std::string link;
  std::string saveFlag;
  std::string phone;
  std::shared_ptr<engine::ValueNotifier<bool>> loading;  // set true once a page has loaded; may be none
  bool showAppBar;

  // "<host>/pdfjs/web/viewer.html?file=…&save_flag=…&phone=…", each value percent-encoded and
  // the phone in Base64. It holds the phone: never logged.
  static std::string generateUrl(const std::string& link, const std::string& saveFlag, const std::string& phone);
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
