#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/models/downloads/course_wise_download_data.h"
#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

enum class PdfViewerType { primaryViewer, secondaryViewer, webview };
std::string toString(PdfViewerType type);  // "PdfViewerType.webview", ...

struct MyPDFViewerOptions {
  std::optional<std::string> imageLink{};
  bool showAppbar = true;
  bool forceHideSaveOptions = false;
};

// Which floating actions a save flag allows: "1"/"3" download and export, "0" download.
struct PdfSaveOptions {
  bool showDownloadButton = false;
  bool showExportButton = false;
  bool operator==(const PdfSaveOptions&) const = default;
};
PdfSaveOptions optionsForSaveFlag(const std::optional<std::string>& saveFlag);

// The app's page for a PDF from the network, under the moving watermark, with the download and
// export actions the item allows once the document is shown.
class MyPDFViewer final : public engine::StatefulView, public MyPDFViewerOptions {
 public:
  MyPDFViewer(models::CourseWiseDownloadData bucket, std::string title, std::string id, std::string link,
              std::optional<std::string> saveFlag, MyPDFViewerOptions options = {})
      : MyPDFViewerOptions(std::move(options)),
        bucket(std::move(bucket)),
        title(std::move(title)),
        id(std::move(id)),
        link(std::move(link)),
        saveFlag(std::move(saveFlag)) {}
  models::CourseWiseDownloadData bucket;
  std::string title;
  std::string id;
  std::string link;
  std::optional<std::string> saveFlag;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The document area: picks the renderer, caches the file and shows it.
class PdfViewerSelector final : public engine::StatefulView {
 public:
  PdfViewerSelector(std::string link, std::shared_ptr<engine::ValueNotifier<bool>> loading, std::string phone, std::string saveFlag)
      : link(std::move(link)), loading(std::move(loading)), phone(std::move(phone)), saveFlag(std::move(saveFlag)) {}
  std::string link;
  std::shared_ptr<engine::ValueNotifier<bool>> loading;
  std::string phone;
  std::string saveFlag;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The renderer the configuration asks for, given the stored WEBVIEW_IN_PDF switch.
PdfViewerType preparePdfViewer(bool storedWebview);

// One picture from an address under a title bar.
class MyImageViewer final : public engine::StatelessView {
 public:
  MyImageViewer(std::string imageUrl, std::string title) : imageUrl(std::move(imageUrl)), title(std::move(title)) {}
  std::string imageUrl;
  std::string title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Whether the in-app renderer can show a PDF (never in this edition); tests may force it.
bool pdfRendererAvailable();
void forcePdfRendererForTesting(std::optional<bool> available);
}  // namespace app
