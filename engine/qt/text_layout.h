#pragma once

// Rich text on the canvas: span trees and HTML fragments laid out by QTextDocument, with taps
// on links (an HTML anchor, a span with its own tap handler) dispatched to the view.

#include <QFont>
#include <QString>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/qt/canvas.h"
#include "engine/views/element.h"
#include "engine/views/text_style.h"

class QTextDocument;

namespace engine {

class EditableText;
class Html;
class RichText;

// A laid-out document and what its links do.
struct RichDocument {
  QString html;
  QFont font;
  QColor color;
  std::optional<QColor> background;
  std::function<void(const std::string& href)> onLink;  // none: no links to follow
};

// The document a RichText or Html element shows (none for other elements).
std::optional<RichDocument> richDocumentFor(Element& element);
// The size the document takes at most `maxWidth` wide.
QSizeF richDocumentSize(const RichDocument& document, double maxWidth);

// Draws `text` wrapped into `box`, at most `maxLines` lines; with `ellipsis` the last line shown
// ends in one when text is left over.
void paintWrappedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment align,
                      std::optional<int> maxLines, bool ellipsis);

// The font an auto-sized text is drawn in: `style` at its own size or, where its words do not
// fit `maxLines` lines of `width` (and `height`, when given) without one being broken, smaller in
// steps of one down to `minFontSize`; the smallest when none fits.
QFont fittedFont(const QString& text, const TextStyle& style, double scale, double width, std::optional<double> height,
                 std::optional<int> maxLines, double minFontSize);

// The colour of the nearest icon button around `icon`, if it gives one.
std::optional<Color> iconButtonColorAbove(const Element& icon);

// A field's text colour (into `palette`) and alignment, on its native input.
void applyFieldLook(QWidget& input, QPalette& palette, const EditableText& view, const TextStyle& style);

// Paints a rich document and follows its links; taps elsewhere go to the views around it.
class DocumentCanvas final : public Canvas {
 public:
  explicit DocumentCanvas(QWidget* parent);
  ~DocumentCanvas() override;

  void show(RichDocument document);
  // The link at `at` (widget coordinates), or empty.
  QString linkAt(QPointF at) const;
  bool tapAt(QPointF at) const override;

 protected:
  // The pointing hand over links.
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  RichDocument shown_;
  std::unique_ptr<QTextDocument> document_;
};

}  // namespace engine
