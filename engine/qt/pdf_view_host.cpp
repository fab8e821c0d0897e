/*
 * Shows a PDF as a column of pages painted on one tall sheet inside a scroll area. Opening begins
 * with the first show event, or later when new options name another source; settle() or fail()
 * ends it, and relayout() works out one rectangle per page. Painting, scrolling and page reporting
 * read those rectangles, while page images are rendered on demand and cached until the next
 * layout. The host class forwards to this widget, and the entry point at the end creates the host
 * once and updates it afterwards.
 */
#include "engine/qt/pdf_view_host.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/qt/qt_style.h"
#include "engine/qt/renderer.h"
#include "engine/widgets/image_loader.h"

namespace engine {

namespace {

constexpr int kGap = 8;
// At zoom 1 a page is as wide as the viewport less one gap on each side.
constexpr double kMinZoom = 0.5, kMaxZoom = 4;

std::string messageFor(QPdfDocument::Error error) {
  switch (error) {
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme: return "This PDF is locked with a password";
    case QPdfDocument::Error::FileNotFound: return "The PDF file was not found";
    case QPdfDocument::Error::InvalidFileFormat: return "The file is not a PDF or it is damaged";
    default: return "The PDF could not be opened";
  }
}

}  // namespace

// The scrolling list of pages. Pages are rendered when they come into view, at the size shown,
// onto white (QtPdf leaves the paper transparent).
class PdfViewHost::Pages final : public QScrollArea {
 public:
  // The sheet only stores the reference, as Pages is still being built here; setWidget() then
  // makes the scroll area its owner.
  Pages() : sheet_(new Sheet(*this)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(sheet_);
    // relayout() sizes the sheet itself, so the scroll area must not stretch it to the viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    QPalette look = palette();
    look.setColor(QPalette::Dark, QColor(0xE0, 0xE0, 0xE0));
    setPalette(look);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { reportPage(); });
  }

  void take(const PdfView& view) {
    // Compared before the stored values are overwritten, or no change would be seen. Before the
    // first show the new values are just kept for open().
    const bool reopen = view.source != source_ || view.fromNetwork != options_.fromNetwork || view.headers != options_.headers;
    options_ = static_cast<const PdfViewOptions&>(view);
    source_ = view.source;
    if (reopen && opened_) open();
  }

  int pageCount() const { return ready() ? document_->pageCount() : 0; }
  int currentPage() const { return current_; }
  double zoom() const { return zoom_; }

  void setZoom(double zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    // Keep the page at the top where it is across the change.
    const int page = std::max(0, current_);
    zoom_ = zoom;
    relayout();
    showPage(page);
  }

  void showPage(int page) {
    // Also the way out while nothing is laid out, since rects_ is empty then.
    if (page < 0 || page >= static_cast<int>(rects_.size())) return;
    verticalScrollBar()->setValue(rects_[static_cast<std::size_t>(page)].top() - kGap);
    // The scroll bar signals only when its value changes, so a call that moves nothing reports
    // from here.
    reportPage();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QScrollArea::showEvent(event);
    if (!opened_) open();
  }
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    // Read before relayout(): resizing the sheet can move the scroll bar, and that changes
    // current_.
    const int page = std::max(0, current_);
    relayout();
    if (ready()) showPage(page);
  }
  void wheelEvent(QWheelEvent* event) override {
    if (!(event->modifiers() & Qt::ControlModifier)) return QScrollArea::wheelEvent(event);
    // A wheel notch is 120 units: one notch up zooms by 1.1, two by 1.21, and a touchpad's 60
    // units by about 1.05.
    const double steps = event->angleDelta().y() / 120.0;
    setZoom(zoom_ * std::pow(1.1, steps));
    event->accept();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Plus shares its key with the equals sign on many keyboards, so Ctrl with that key works
    // without Shift.
    if (ctrl && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) return setZoom(zoom_ * 1.25);
    if (ctrl && event->key() == Qt::Key_Minus) return setZoom(zoom_ / 1.25);
    if (ctrl && event->key() == Qt::Key_0) return setZoom(1);
    QScrollArea::keyPressEvent(event);
  }

 private:
  class Sheet final : public QWidget {
   public:
    explicit Sheet(Pages& pages) : pages_(pages) {}

   protected:
    void paintEvent(QPaintEvent* event) override {
      QPainter p(this);
      p.fillRect(event->rect(), QColor(0xE0, 0xE0, 0xE0));
      if (!pages_.message_.isEmpty()) {
        p.setPen(QColor(0x42, 0x42, 0x42));
        // Centred in the viewport's size, since the sheet may be wider than what is seen.
        p.drawText(QRect(16, 0, pages_.viewport()->width() - 32, pages_.viewport()->height()),
                   Qt::AlignCenter | Qt::TextWordWrap, pages_.message_);
        return;
      }
      for (std::size_t i = 0; i < pages_.rects_.size(); ++i) {
        const QRect r = pages_.rects_[i];
        // This test keeps rendering lazy: rendered() runs just for pages touching the area to
        // repaint.
        if (!r.intersects(event->rect())) continue;
        p.fillRect(r, Qt::white);
        p.drawImage(r.topLeft(), pages_.rendered(static_cast<int>(i), r.size()));
      }
    }

   private:
    Pages& pages_;
  };

  bool ready() const { return document_ && document_->status() == QPdfDocument::Status::Ready; }

  void open() {
    opened_ = true;
    rendered_.clear();
    rects_.clear();
    message_.clear();
    // With no page set, the first reportPage() finds a difference and tells the listener even
    // about page 0.
    current_ = -1;
    settled_ = false;
    document_ = std::make_unique<QPdfDocument>();
    QObject::connect(document_.get(), &QPdfDocument::statusChanged, this, [this, doc = document_.get()](QPdfDocument::Status) {
      // A document being replaced may still signal while it is destroyed; it no longer matches and
      // is ignored.
      if (doc == document_.get()) settle();
    });
    if (!options_.fromNetwork) {
      document_->load(toQString(source_));
      // The signal may have settled the document during load(); settled_ then makes this second
      // call do nothing.
      return settle();
    }
    const NetworkImageLoader& loader = networkImageLoader();
    if (!loader) return fail("The PDF could not be downloaded");
    std::vector<std::pair<std::string, std::string>> headers(options_.headers.begin(), options_.headers.end());
    QPointer<Pages> self(this);
    const QPdfDocument* asked = document_.get();
    loader(source_, std::move(headers))
        .then(
            [self, asked](std::string bytes) {
              // By the time the bytes arrive the widget may be gone, which the QPointer shows, or
              // another source may have been opened, which the document pointer is compared for.
              if (!self || self->document_.get() != asked) return;
              self->bytes_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
              // The document reads from the buffer and the buffer from bytes_, so both are members
              // and outlast this callback.
              self->buffer_ = std::make_unique<QBuffer>(&self->bytes_);
              self->buffer_->open(QIODevice::ReadOnly);
              self->document_->load(self->buffer_.get());
              self->settle();
            },
            [self, asked](std::exception_ptr) {
              if (self && self->document_.get() == asked) self->fail("The PDF could not be downloaded");
            });
  }

  // Acts on the document's state once it is known: ready or failed.
  void settle() {
    if (settled_ || !document_) return;
    const auto status = document_->status();
    if (status == QPdfDocument::Status::Error) return fail(messageFor(document_->error()));
    // Still loading: statusChanged calls again when that ends.
    if (status != QPdfDocument::Status::Ready) return;
    settled_ = true;
    relayout();
    // An initial page of 99 in a ten-page file becomes 9; the inner max keeps the bounds in order
    // when there are no pages. The page is reported before onLoaded runs.
    showPage(std::clamp(options_.initialPage, 0, std::max(0, document_->pageCount() - 1)));
    if (options_.onLoaded) options_.onLoaded(document_->pageCount());
  }

  void fail(const std::string& message) {
    settled_ = true;
    message_ = toQString(message);
    relayout();
    sheet_->update();
    if (options_.onError) options_.onError(message);
  }

  // Rebuilds the page rectangles from the viewport's width and the zoom, dropping the images,
  // whose size may no longer fit. With a viewport 616 wide at zoom 1, a 595 by 842 point page
  // becomes 600 by 849 at (8, 8) and the next one starts at 865. At zoom 2 pages are 1200 wide,
  // stay at x 8 and widen the sheet to 1216, so it scrolls sideways.
  void relayout() {
    rendered_.clear();
    rects_.clear();
    const int width = std::max(1, viewport()->width());
    const int pageW = std::max(1, static_cast<int>((width - 2 * kGap) * zoom_));
    int y = kGap;
    for (int i = 0; ready() && i < document_->pageCount(); ++i) {
      const QSizeF points = document_->pagePointSize(i);
      const int pageH = points.width() > 0 ? static_cast<int>(std::lround(pageW * points.height() / points.width())) : pageW;
      rects_.emplace_back(std::max(kGap, (width - pageW) / 2), y, pageW, pageH);
      y += pageH + kGap;
    }
    const int sheetW = std::max(width, pageW + 2 * kGap);
    // At least as high as the viewport, so that short documents and messages still fill it.
    sheet_->resize(sheetW, std::max(y, viewport()->height()));
    sheet_->update();
  }

  const QImage& rendered(int page, QSize size) {
    auto& image = rendered_[page];
    // A new entry is a null image, whose size differs, so it is rendered here.
    if (image.size() != size) image = document_->render(page, size);
    // Far-away pages give their memory back.
    for (auto it = rendered_.begin(); it != rendered_.end();)
      it = std::abs(it->first - page) > 4 && std::abs(it->first - current_) > 4 ? rendered_.erase(it) : std::next(it);
    // The page asked for is at distance 0 and so survives the loop. With page 10 asked for and 9
    // current, page 4 goes but page 5 stays, being 4 from the current one.
    return rendered_[page];
  }

  void reportPage() {
    if (rects_.empty()) return;
    // A page becomes current once its top, less the gap, reaches a third of the way down the view.
    // Scrolled to 900 in a view 600 high, the probe is 1100, so a page starting at 1108 counts.
    const int probe = verticalScrollBar()->value() + viewport()->height() / 3;
    int page = 0;
    for (std::size_t i = 0; i < rects_.size(); ++i)
      if (rects_[i].top() - kGap <= probe) page = static_cast<int>(i);
    if (page == current_) return;
    current_ = page;
    if (options_.onPageChanged) options_.onPageChanged(page);
  }

  Sheet* sheet_;
  PdfViewOptions options_;
  std::string source_;
  std::unique_ptr<QPdfDocument> document_;
  std::unique_ptr<QBuffer> buffer_;
  QByteArray bytes_;
  std::vector<QRect> rects_;
  std::map<int, QImage> rendered_;
  QString message_;
  double zoom_ = 1;
  int current_ = -1;
  bool opened_ = false;
  bool settled_ = false;
};

PdfViewHost::PdfViewHost() : pages_(new Pages()) {}
// A parent widget may have deleted the pages already; the QPointer is null then and the delete
// does nothing.
PdfViewHost::~PdfViewHost() { delete pages_.data(); }

QWidget* PdfViewHost::widget() { return pages_; }
void PdfViewHost::update(const PdfView& view) { pages_->take(view); }
int PdfViewHost::pageCount() const { return pages_->pageCount(); }
int PdfViewHost::currentPage() const { return pages_->currentPage(); }
double PdfViewHost::zoom() const { return pages_->zoom(); }
void PdfViewHost::setZoom(double zoom) { pages_->setZoom(zoom); }
void PdfViewHost::showPage(int page) { pages_->showPage(page); }

void makeOrUpdatePdfView(RenderNode& node, const PdfView& view) {
  if (!node.platformView) {
    auto host = std::make_unique<PdfViewHost>();
    // Before show(), because the show event opens the document from the stored source.
    host->update(view);
    host->widget()->setParent(node.widget);
    host->widget()->show();
    node.platformView = std::move(host);
    node.platformCreated = true;
    return;
  }
  static_cast<PdfViewHost&>(*node.platformView).update(view);
}

}  // namespace engine

// The module's entry point, found by name (see lazy_views.cpp).
extern "C" void brightfen_sync_pdf_view(engine::RenderNode& node, const engine::PdfView& view) { engine::makeOrUpdatePdfView(node, view); }
