/*
 * Turns text views into something Qt can measure and paint. For rich text, richDocumentFor
 * converts a span tree or an HTML view into a RichDocument, richDocumentSize measures it and
 * DocumentCanvas draws it; both configure their documents through the same function, so the
 * measured layout matches the painted one. Span tap handlers travel as numbered links, and the
 * number leads back to the handler when the link is followed. Plain text takes a separate path
 * through QTextLayout, with wrapping, line limits and font shrinking, and native input fields get
 * their colour and alignment here too.
 */
#include "engine/qt/text_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QLineEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QRegularExpression>

#include "engine/qt/qt_style.h"
#include "engine/widgets/content.h"
#include "engine/widgets/rich_content.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/text_field.h"
#include "engine/views/primitive.h"

namespace engine {

namespace {

// Followed by the handler's index in SpanWriter::taps, so the first handler's link is "span:0".
constexpr const char* kSpanLink = "span:";

// Collects tap handlers while writing, and a handler's position in taps is the number in its link.
// Children are written before their parent's handler is added: a tappable span around another
// tappable span gets span:1 and the inner one span:0. Use one writer per document, since the
// numbers continue from call to call.
struct SpanWriter {
  double scale;
  std::vector<std::function<void()>> taps;

  // The span tree as HTML (styles as inline CSS); a span with a tap handler is an anchor that
  // keeps the span's own look.
  QString write(const TextSpan& span, const TextStyle& inherited) {
    // The merged style is for the children and for the anchor's look below. The CSS holds just
    // what this span sets itself; the nesting of the HTML passes on the rest.
    const TextStyle style = span.style ? inherited.merge(*span.style) : inherited;
    QString css;
    if (span.style) {
      const auto& s = *span.style;
      if (s.color) css += "color:" + toQColor(*s.color).name(QColor::HexArgb) + ";";
      if (s.fontSize) css += QString("font-size:%1px;").arg(*s.fontSize * scale);
      if (s.fontWeight) css += QString("font-weight:%1;").arg(static_cast<int>(*s.fontWeight));
      if (s.fontStyle) css += s.fontStyle == FontStyle::italic ? "font-style:italic;" : "font-style:normal;";
      if (s.backgroundColor) css += "background-color:" + toQColor(*s.backgroundColor).name(QColor::HexArgb) + ";";
      if (s.fontFamily) css += "font-family:'" + toQString(*s.fontFamily) + "';";
    }
    if (span.style && span.style->decoration) {
      switch (*span.style->decoration) {
        case TextDecoration::underline: css += "text-decoration:underline;"; break;
        case TextDecoration::lineThrough: css += "text-decoration:line-through;"; break;
        case TextDecoration::overline: css += "text-decoration:overline;"; break;
        case TextDecoration::none: css += "text-decoration:none;"; break;
      }
    }
    // Escaping must come before the line breaks go in, or the tags would be escaped as well:
    // "a<b", a newline and "c" become "a&lt;b<br/>c".
    QString body = toQString(span.text).toHtmlEscaped().replace('\n', "<br/>");
    for (const auto& child : span.children) body += write(child, style);
    if (span.onTap) {
      taps.push_back(span.onTap);
      // An anchor would otherwise take Qt's link colour and underline, so the span's effective
      // colour is restated and the underline removed unless the style has one. The span's own CSS
      // follows and wins where both set a property.
      const QString look = "color:" + toQColor(style.color.value_or(Colors::black)).name(QColor::HexArgb) + ";" +
                           (style.decoration == TextDecoration::underline ? "" : "text-decoration:none;");
      // The last three values go in with one arg call, so a "%1" in the user's text is not taken
      // for a placeholder.
      return QString("<a href=\"%1%2\" style=\"%3%4\">%5</a>").arg(kSpanLink).arg(taps.size() - 1).arg(look, css, body);
    }
    return "<span style=\"" + css + "\">" + body + "</span>";
  }
};

// The HTML comes from outside (the back-end, other students): of the pictures and style sheets
// it names, only those written into it (data: addresses) are drawn; it never reads a file. A
// picture it cannot have is an empty one: without any, the document would load the name as a
// file itself.
class ShownDocument final : public QTextDocument {
 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) return QTextDocument::loadResource(type, name);
    if (type != ImageResource) return {};
    QImage none(1, 1, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    return none;
  }
};

// The default style sheet affects only HTML set after it, so setHtml comes last. The zero margin
// makes the document's size that of its text.
void configure(QTextDocument& doc, const RichDocument& shown) {
  doc.setDocumentMargin(0);
  doc.setDefaultFont(shown.font);
  doc.setDefaultStyleSheet("body{color:" + shown.color.name(QColor::HexArgb) + ";}");
  doc.setHtml(shown.html);
}

}  // namespace

// Lays out at most maxLines lines, then draws them. Height does not limit the layout; lines below
// the box are clipped. A word wider than the box is broken. Without a limit nothing is left over,
// so no ellipsis appears.
void paintWrappedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment align,
                      std::optional<int> maxLines, bool ellipsis) {
  QTextLayout layout(text, font);
  QTextOption option(align);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  const int limit = maxLines.value_or(std::numeric_limits<int>::max());
  double y = 0;
  int lines = 0;
  layout.beginLayout();
  while (lines < limit) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
    ++lines;
  }
  layout.endLayout();
  p.save();
  // Intersecting keeps a clip the caller has already set.
  p.setClipRect(box, Qt::IntersectClip);
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    const bool last = i == layout.lineCount() - 1;
    // With 40 characters and a last line that starts at 15 and holds 12, the line ends at 27, so
    // text is left over. The elided line is then built from character 15 on, with newlines and
    // runs of blanks reduced to single spaces.
    const bool cut = last && line.textStart() + line.textLength() < text.size();
    if (!(cut && ellipsis)) {
      line.draw(&p, box.topLeft());
      continue;
    }
    // What is left over goes on the last line, shortened to fit.
    const QString rest = metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, box.width());
    // The layout carries its own font, but drawText uses the painter's.
    p.setFont(font);
    p.drawText(QRectF(box.left(), box.top() + line.y(), box.width(), line.height()), align | Qt::AlignTop | Qt::TextSingleLine, rest);
  }
  p.restore();
}

namespace {

// Whether `text` wraps at its blanks into `maxLines` lines of `width` (and `height`) in `font`.
bool fitsUnbroken(const QString& text, const QFont& font, double width, std::optional<double> height, std::optional<int> maxLines) {
  const QFontMetricsF metrics(font);
  // WordWrap lets a word that is too long stick out of its line instead of breaking it, which the
  // line count would not show, so words are measured on their own first.
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    if (metrics.horizontalAdvance(word) > width) return false;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  int lines = 0;
  double y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    y += line.height();
    ++lines;
  }
  layout.endLayout();
  // A limit that is not given does not count. Half a pixel of excess is accepted: 40.4 fits a
  // height of 40.
  return (!maxLines || lines <= *maxLines) && (!height || y <= *height + 0.5);
}

}  // namespace

// From 16 with a minimum of 12 it tries 16, 15, 14 and 13, then returns 12 without testing it. A
// style already below the minimum keeps its own size: 10 with a minimum of 12 stays 10. These
// sizes are before the text scale.
QFont fittedFont(const QString& text, const TextStyle& style, double scale, double width, std::optional<double> height,
                 std::optional<int> maxLines, double minFontSize) {
  TextStyle sized = style;
  const double own = style.fontSize.value_or(14);
  for (double size = own; size > minFontSize; size -= 1) {
    sized.fontSize = size;
    const QFont font = fontFor(sized, scale);
    if (fitsUnbroken(text, font, width, height, maxLines)) return font;
  }
  sized.fontSize = std::min(own, minFontSize);
  return fontFor(sized, scale);
}

std::optional<Color> iconButtonColorAbove(const Element& icon) {
  // The icon is the button's child, perhaps inside a few views that the backend does not draw.
  for (const Element* e = icon.parent(); e; e = e->parent()) {
    if (auto* button = dynamic_cast<const IconButton*>(&e->view())) return button->color;
    // A drawn view between the icon and a button ends the search. The button test comes first, so
    // it holds even if the button's own element is a primitive.
    if (dynamic_cast<const PrimitiveElement*>(e)) return std::nullopt;
  }
  return std::nullopt;
}

// Only fills in the palette; setting it on the input is left to the caller. Without a style colour
// the palette's text colour stays as it was.
void applyFieldLook(QWidget& input, QPalette& palette, const EditableText& view, const TextStyle& style) {
  if (style.color) palette.setColor(QPalette::Text, toQColor(*style.color));
  Qt::Alignment align = Qt::AlignLeft;
  if (view.textAlign == TextAlign::center) align = Qt::AlignHCenter;
  else if (view.textAlign == TextAlign::right || view.textAlign == TextAlign::end) align = Qt::AlignRight;
  if (auto* line = qobject_cast<QLineEdit*>(&input)) line->setAlignment(align | Qt::AlignVCenter);
  else if (auto* area = qobject_cast<QTextEdit*>(&input); area && area->alignment() != align) {
    // A multi-line field aligns every paragraph.
    QTextCursor cursor(area->document());
    // A cursor of its own leaves the user's caret and selection alone, and merging changes just
    // the alignment of each paragraph. The check above avoids editing the document when the
    // current paragraph is already aligned.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(align);
    cursor.mergeBlockFormat(format);
  }
}

std::optional<RichDocument> richDocumentFor(Element& element) {
  const double scale = textScaleAt(element);
  if (auto* v = dynamic_cast<const RichText*>(&element.view())) {
    const TextStyle base = effectiveTextStyle(element, std::nullopt);
    SpanWriter writer{scale, {}};
    QString html = writer.write(v->text, base);
    if (v->textAlign == TextAlign::center) html = "<div align=\"center\">" + html + "</div>";
    else if (v->textAlign == TextAlign::right || v->textAlign == TextAlign::end) html = "<div align=\"right\">" + html + "</div>";
    // Copies of the RichDocument share this one list, which lives as long as some copy of the
    // callback does.
    auto taps = std::make_shared<std::vector<std::function<void()>>>(std::move(writer.taps));
    RichDocument out{html, fontFor(base, scale), toQColor(base.color.value_or(Colors::black)), std::nullopt, {}};
    // With no handlers onLink stays empty, which makes DocumentCanvas report no links at all.
    if (!taps->empty())
      out.onLink = [taps](const std::string& href) {
        // "span:3" loses its five-character prefix and gives index 3.
        const std::size_t index = std::stoul(href.substr(std::char_traits<char>::length(kSpanLink)));
        if (index < taps->size()) (*taps)[index]();
      };
    return out;
  }
  if (auto* v = dynamic_cast<const Html*>(&element.view())) {
    const TextStyle base = effectiveTextStyle(element, v->baseStyle);
    RichDocument out{toQString(v->data), fontFor(base, scale), toQColor(base.color.value_or(Colors::black)), std::nullopt,
                     v->onLinkTap};
    if (v->backgroundColor) out.background = toQColor(*v->backgroundColor);
    return out;
  }
  return std::nullopt;
}

// The height is that of the text wrapped at maxWidth, while the width shrinks to what the lines
// use: lines needing 120 of 300 give 120.
QSizeF richDocumentSize(const RichDocument& document, double maxWidth) {
  ShownDocument doc;
  configure(doc, document);
  doc.setTextWidth(maxWidth);
  return {std::min(doc.idealWidth(), maxWidth), doc.size().height()};
}

DocumentCanvas::DocumentCanvas(QWidget* parent) : Canvas(parent) {
  // Without tracking, move events come only while a button is held, and the cursor would not
  // change over links.
  setMouseTracking(true);
  setPainter([this](QPainter& p, const QRectF& r) {
    if (!document_) return;
    if (shown_.background) p.fillRect(r, *shown_.background);
    p.setClipRect(r);
    // The painter is not shifted, so document and widget coordinates are the same; linkAt relies
    // on this.
    document_->drawContents(&p, r);
  });
}

// Defined here because the header only declares QTextDocument, and destroying the unique_ptr needs
// the complete type.
DocumentCanvas::~DocumentCanvas() = default;

void DocumentCanvas::show(RichDocument document) {
  shown_ = std::move(document);
  document_ = std::make_unique<ShownDocument>();
  configure(*document_, shown_);
  document_->setTextWidth(width());
  update();
}

// Without a handler even a real anchor counts as no link, so a tap on it goes on to Canvas::tapAt.
QString DocumentCanvas::linkAt(QPointF at) const {
  if (!document_ || !shown_.onLink) return {};
  return document_->documentLayout()->anchorAt(at);
}

bool DocumentCanvas::tapAt(QPointF at) const {
  const QString link = linkAt(at);
  if (link.isEmpty()) return Canvas::tapAt(at);
  // The link's handler may show another document here.
  const auto follow = shown_.onLink;
  follow(link.toStdString());
  return true;
}

void DocumentCanvas::mouseMoveEvent(QMouseEvent* event) {
  setCursor(linkAt(event->position()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  Canvas::mouseMoveEvent(event);
}

void DocumentCanvas::resizeEvent(QResizeEvent* event) {
  Canvas::resizeEvent(event);
  // Wraps the text to the new width, as show() did for the width at that time.
  if (document_) document_->setTextWidth(width());
}

}  // namespace engine
