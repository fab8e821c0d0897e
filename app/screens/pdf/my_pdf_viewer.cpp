/*
 * Shows a course PDF from the network under a watermark and offers to download or export it.
 * MyPDFViewerState waits for the stored user, then hands the link, phone and save flag to
 * PdfViewerSelectorState, which picks a renderer and caches the file before showing it. Both share
 * loading_, which the web page sets to true once loaded and which uncovers the save buttons. Late
 * callbacks hold a weak_ptr to alive_ and must test it before touching the state, since dispose()
 * resets it.
 */
#include "app/screens/pdf/my_pdf_viewer.h"

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/downloads/download_helper.h"
#include "app/helpers/downloads/download_list.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/pdf/downloaded_pdf_viewer.h"
#include "app/screens/pdf/pdf_file_cache.h"
#include "app/screens/pdf/pdf_web_view.h"
#include "app/screens/pdf/primary_pdf_viewer.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/video_player/watermark.h"
#include "engine/nav/navigator.h"
#include "platform/firebase/crashlytics/crashlytics.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

std::optional<bool>& forcedRenderer() {
  static std::optional<bool> forced;
  return forced;
}

using Loading_ = std::shared_ptr<ValueNotifier<bool>>;

// The circular menu: a toggle, and the download and "Export" buttons while open.
class PdfOptions final : public StatefulView {
 public:
  PdfOptions(std::function<void()> onDownload, std::function<void()> onExport, PdfSaveOptions options)
      : onDownload(std::move(onDownload)), onExport(std::move(onExport)), options(options) {}
  std::function<void()> onDownload, onExport;
  PdfSaveOptions options;
  std::unique_ptr<StateBase> createState() const override;
};

class PdfOptionsState final : public State<PdfOptions> {
 public:
  ViewRef build(BuildContext&) override {
    Views children;
    if (open_) {
      if (view().options.showDownloadButton)
        children.push_back(FloatingActionButton({.onPressed = view().onDownload, .child = Icon(Icons::download)}));
      if (view().options.showExportButton)
        children.push_back(FloatingActionButton({.onPressed = view().onExport, .child = Text("Export")}));
    }
    // Added last, so the toggle stays at the end of the column and the other buttons open before
    // it.
    children.push_back(FloatingActionButton(
        {.onPressed = [this] { setState([&] { open_ = !open_; }); }, .child = Icon(open_ ? Icons::close : Icons::menu)}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::end, .mainAxisSize = MainAxisSize::min, .children = std::move(children)});
  }

 private:
  bool open_ = false;
};

// Defined after PdfOptionsState because make_unique needs the complete type.
std::unique_ptr<StateBase> PdfOptions::createState() const { return std::make_unique<PdfOptionsState>(); }

class MyPDFViewerState final : public State<MyPDFViewer> {
 public:
  void initState() override {
    // A crash while a document is open says so in its report.
    platform::firebase::Crashlytics::instance().setCustomKey("onPdfScreen", "true").ignore();
    storage::LocalRepo::setLastUsedScreen().ignore();
    saveOptions_ = optionsForSaveFlag(view().saveFlag);
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo().getUserData().then(
        [this, alive](std::optional<models::SignInData> user) {
          // alive is tested first because mounted() already reads this object, which may be gone
          // by then. With no stored user, user_ stays empty and build() keeps showing Loading.
          if (alive.expired() || !mounted() || !user) return;
          setState([&] { user_ = std::move(user); });
        },
        [](std::exception_ptr) {});
  }

  // Expires the weak pointers first, so a late reply finds the state gone. The cached file goes
  // too, so the next opening fetches it again.
  void dispose() override {
    alive_.reset();
    storage::LocalRepo::clearLastUsedScreen().ignore();
    PdfFileCache::instance().removeFile(view().link);
  }

  // Waits for the user because the selector needs the phone for the web viewer's address. A link
  // caught by isStringNOE() gives a message and no selector, so no fetch starts.
  ViewRef build(BuildContext&) override {
    if (!user_) return std::make_shared<Loading>();
    ViewRef document = UIHelper::isStringNOE(view().link)
                           ? ViewRef(Center(Text("Unexpected error occured")))
                           : ViewRef(std::make_shared<PdfViewerSelector>(view().link, loading_, user_->phone, view().saveFlag.value_or("")));
    return CustomScaffold({.body = Stack({.children = {Positioned::fill(document), std::make_shared<Watermark>(true)}}),
                           .showAppBar = view().showAppbar,
                           .floatingActionButton = floatingAction(),
                           .title = view().title});
  }

 private:
  // The button follows loading_ and shrinks to nothing until that turns true. Flag "0" then gives
  // a single download button, "1" the PdfOptions menu.
  ViewRef floatingAction() {
    if (UIHelper::isStringNOE(view().saveFlag) || view().forceHideSaveOptions) return nullptr;
    const PdfSaveOptions options = saveOptions_;
    return std::make_shared<ValueListenableBuilder<bool>>(*loading_, [this, options](BuildContext&, const bool& shown) -> ViewRef {
      if (!shown) return SizedBox::shrink();
      if (options.showDownloadButton && !options.showExportButton)
        return FloatingActionButton({.onPressed = [this] { _onDonwloadButtonPressed(); }, .child = Icon(Icons::download)});
      return std::make_shared<PdfOptions>([this] { _onDonwloadButtonPressed(); }, [this] { _onExportButtonPressed(); }, options);
    });
  }

  // The page closes before the download starts, so its own context cannot serve afterwards. The
  // navigator's context is taken before the pop and carries the message and the move to the
  // downloads screen.
  void _onDonwloadButtonPressed() {
    NavigatorState& navigator = Navigator::of(context());
    BuildContext& below = navigator.context();
    navigator.pop();
    download(below, view().bucket, view().title, view().id, view().link, view().imageLink.value_or("")).detach();
  }

  // Static and with its texts passed by value, because the coroutine runs on after the page is
  // popped and must not need the state.
  static Future<void> download(BuildContext& context, models::CourseWiseDownloadData bucket, std::string title, std::string id,
                               std::string link, std::string imageLink) {
    DownloadList list;
    // The file is fetched before the list entry is made, since the record carries the saved path.
    // An id already listed skips both steps; either way the downloads screen opens.
    if (co_await list.notAlreadyDownloaded(id, "PDF")) {
      std::string path = co_await DownloadHelper::downloadPDF(title, link);
      // bucket is copied here, not moved, because the downloads screen below still needs it.
      models::DownloadObject record{.id = id, .name = title, .imageLink = imageLink, .downloadLink = link, .type = "PDF",
                                    .savedPath = std::move(path), .progress = 0, .courseWiseDownloadData = bucket};
      co_await list.downloadPdf(std::move(record));
    } else {
      UIHelper::showMessage(context, "Already in downloads");
    }
    moveTo(context, std::make_shared<DownloadsScreen>(1, std::move(bucket)));
  }

  void _onExportButtonPressed() {
    BuildContext& context = this->context();
    UIHelper::showLoaderDialog(context);
    std::weak_ptr<bool> alive = alive_;
    // Pops the top route, here the loader dialog. Both outcomes call it before showing their own
    // dialog; the other way round it would close the result message and leave the loader.
    auto closeLoader = [this, alive] {
      if (!alive.expired() && mounted()) Navigator::of(this->context()).pop();
    };
    DownloadHelper::exportToDevice(view().title, DownloadContentType::pdf, view().link)
        .then(
            [this, alive, closeLoader](std::string path) {
              closeLoader();
              if (!alive.expired() && mounted()) UIHelper::showDialogMessage(this->context(), "Exported successfully : \n" + path + " ").ignore();
            },
            [this, alive, closeLoader](std::exception_ptr) {
              closeLoader();
              if (!alive.expired() && mounted()) UIHelper::showDialogMessage(this->context(), "Error exporting PDF").ignore();
            });
  }

  PdfSaveOptions saveOptions_;
  Loading_ loading_ = std::make_shared<ValueNotifier<bool>>(false);
  std::optional<models::SignInData> user_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Moves from no type_, to a type_ whose file is being fetched, to either path_ or error_; each
// move is a setState that build() turns into a view.
class PdfViewerSelectorState final : public State<PdfViewerSelector> {
 public:
  void initState() override { start(); }
  void dispose() override {
    alive_.reset();
    PdfFileCache::instance().removeFile(view().link);
  }

  ViewRef build(BuildContext&) override {
    if (!type_) return std::make_shared<Loading>();
    if (error_) return Center(Text(*error_));
    // The web viewer waits for path_ as well, though it loads the link itself, so a failed fetch
    // shows its error whichever type was chosen.
    if (!path_) return Center(CircularProgressIndicator());
    const bool available = pdfRendererAvailable();
    if (available && *type_ == PdfViewerType::secondaryViewer) return nativePdfView(*path_);
    if (available && *type_ == PdfViewerType::primaryViewer) return std::make_shared<PrimaryPdfViewer>(*path_);
    // Reached for the webview type, and for the other types when there is no renderer:
    // primaryViewer with available false ends here too. The page then gets no notifier, so
    // loading_ stays false and the save buttons stay hidden.
    return std::make_shared<PdfWebView>(view().link, view().saveFlag, view().phone, available ? view().loading : nullptr, false);
  }

 private:
  void start() {
    std::weak_ptr<bool> alive = alive_;
    storage::LocalRepo().useWebviewForPdf().then(
        [this, alive](bool webview) {
          if (alive.expired()) return;
          chosen(preparePdfViewer(webview));
        },
        [this, alive](std::exception_ptr) {
          // When the stored switch cannot be read, the web viewer is used without asking the
          // configuration.
          if (!alive.expired()) chosen(PdfViewerType::webview);
        });
  }

  void chosen(PdfViewerType type) {
    if (!mounted()) return;
    setState([&] { type_ = type; });
    std::weak_ptr<bool> alive = alive_;
    PdfFileCache::instance()
        .getSingleFile(view().link, DefaultConfig::getRefererHeader())
        .then(
            [this, alive](std::string path) {
              if (!alive.expired() && mounted()) setState([&] { path_ = std::move(path); });
            },
            [this, alive](std::exception_ptr error) {
              if (!alive.expired() && mounted()) setState([&] { error_ = errorText(error); });
            });
  }

  std::optional<PdfViewerType> type_;
  std::optional<std::string> path_;
  std::optional<std::string> error_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::string toString(PdfViewerType type) {
  switch (type) {
    case PdfViewerType::primaryViewer: return "PdfViewerType.primaryViewer";
    case PdfViewerType::secondaryViewer: return "PdfViewerType.secondaryViewer";
    case PdfViewerType::webview: return "PdfViewerType.webview";
  }
  return {};
}

// An absent flag equals none of these texts, so it falls through to both off, as "2" does.
PdfSaveOptions optionsForSaveFlag(const std::optional<std::string>& saveFlag) {
  if (saveFlag == "1" || saveFlag == "3") return {true, true};
  if (saveFlag == "0") return {true, false};
  return {};
}

// The order settles conflicting switches: the course's secondary-viewer switch beats the stored
// one, which is tested before the open-directly switches. So a stored true with
// USE_SECONDARY_PDF_VIEWER_IOS at "1" gives secondaryViewer. Without a remote configuration the
// stored switch alone decides, and false gives primaryViewer.
PdfViewerType preparePdfViewer(bool storedWebview) {
  const auto& configuration = FlavorConfig::instance().remoteAppConfig;
  const CourseRemoteConfig* course = configuration ? &configuration->courseRemoteConfig : nullptr;
  if (course && course->USE_SECONDARY_PDF_VIEWER_IOS == "1") return PdfViewerType::secondaryViewer;
  if (storedWebview) return PdfViewerType::webview;
  if (course && (course->PDF_OPEN_DIRECTLY_ON_WEB == "1" || course->PDF_OPEN_DIRECTLY_ON_WEB_IOS == "1")) return PdfViewerType::webview;
  return PdfViewerType::primaryViewer;
}

// A forced value wins, false included; forcing an empty optional brings back the answer of
// storage::Utility.
bool pdfRendererAvailable() { return forcedRenderer().value_or(storage::Utility::canRenderPdf()); }
void forcePdfRendererForTesting(std::optional<bool> available) { forcedRenderer() = available; }

std::unique_ptr<StateBase> MyPDFViewer::createState() const { return std::make_unique<MyPDFViewerState>(); }
std::unique_ptr<StateBase> PdfViewerSelector::createState() const { return std::make_unique<PdfViewerSelectorState>(); }

ViewRef MyImageViewer::build(BuildContext&) const {
  return CustomScaffold({.body = Center(Image::network(imageUrl, {.fit = BoxFit::contain})), .backgroundColor = Colors::white, .title = title});
}

}  // namespace app
