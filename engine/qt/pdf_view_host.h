#pragma once

// The Qt backend's PDF view: the document's pages one under the other on QtPdf, zoomed with
// Ctrl and the wheel (or Ctrl with + and -). The document is opened when the view is first shown
// and closed with it.

#include <QPointer>
#include <memory>

#include "engine/qt/native_view_host.h"
#include "engine/widgets/platform_views.h"

namespace engine {

struct RenderNode;

class PdfViewHost final : public NativeView {
 public:
  PdfViewHost();
  ~PdfViewHost() override;
  PdfViewHost(const PdfViewHost&) = delete;
  PdfViewHost& operator=(const PdfViewHost&) = delete;

  QWidget* widget() override;
  // Takes the view's options; opens the document again only when its source changed.
  void update(const PdfView& view);

  int pageCount() const;
  int currentPage() const;
  double zoom() const;
  void setZoom(double zoom);
  // Scrolls page `page` (from 0) to the top.
  void showPage(int page);

 private:
  class Pages;
  QPointer<Pages> pages_;
};

// The renderer's part: the node's PDF view is made on the element's first frame and updated
// on later ones.
// `syncPdfView` loads the PDF view's module on first use and calls `makeOrUpdatePdfView` there.
void syncPdfView(RenderNode& node, const PdfView& view);
void makeOrUpdatePdfView(RenderNode& node, const PdfView& view);

}  // namespace engine
