/*
 * Turns the engine's style values into Qt fonts and painting. Text styles are gathered from the
 * element's inherited data and then made into a QFont, with the text scale applied to the size.
 * Box decorations are painted in layers, shadows first, then the fill, then the border, and share
 * one rounded outline builder.
 */
#include "engine/qt/qt_style.h"

#include <algorithm>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "engine/views/inherited_view.h"
#include "engine/views/theme.h"

namespace engine {

namespace {

template <class Data>
const Data* inheritedAt(Element& element) {
  // The lookup is by the type of Data, which is what makes the cast below valid; null means that
  // nothing was found.
  auto* found = element.findInherited(typeid(Data), false);
  return found ? static_cast<const Data*>(found->provided()) : nullptr;
}

QPainterPath roundedPath(const QRectF& r, const BorderRadius& radius) {
  QPainterPath path;
  // Corners larger than the box (a pill's 100 on a 46-high tab) shrink together until they fit,
  // as the toolkit draws them; unshrunk arcs would cross each other.
  double fit = 1;
  // One factor serves all four corners, so their proportions hold: two corners of 100 on a side of
  // 46 give 46 / 200 = 0.23, and each becomes 23.
  auto limit = [&](double side, double a, double b) {
    if (a + b > side && a + b > 0) fit = std::min(fit, side / (a + b));
  };
  limit(r.width(), radius.topLeft, radius.topRight);
  limit(r.width(), radius.bottomLeft, radius.bottomRight);
  limit(r.height(), radius.topLeft, radius.bottomLeft);
  limit(r.height(), radius.topRight, radius.bottomRight);
  const double tl = radius.topLeft * fit, tr = radius.topRight * fit, bl = radius.bottomLeft * fit, br = radius.bottomRight * fit;
  // Clockwise from the end of the top left corner. Qt's angles grow counter-clockwise, hence the
  // sweeps of -90; a corner of radius 0 needs no arc, as the lines already meet there.
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  if (tr > 0) path.arcTo(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr, 90, -90);
  path.lineTo(r.right(), r.bottom() - br);
  if (br > 0) path.arcTo(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) path.arcTo(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
  path.lineTo(r.left(), r.top() + tl);
  if (tl > 0) path.arcTo(r.left(), r.top(), 2 * tl, 2 * tl, 180, -90);
  path.closeSubpath();
  return path;
}

}  // namespace

TextStyle effectiveTextStyle(Element& element, const std::optional<TextStyle>& own) {
  // Built from the general to the particular: these defaults, the theme's font family, the
  // inherited text style, then the element's own style.
  TextStyle base{.color = Color(0xDD000000), .fontSize = 14};
  if (auto* theme = inheritedAt<ThemeData>(element); theme && !theme->fontFamily.empty()) base.fontFamily = theme->fontFamily;
  if (auto* inherited = inheritedAt<DefaultTextStyleData>(element)) base = base.merge(inherited->style);
  return own ? base.merge(*own) : base;
}

double textScaleAt(Element& element) {
  auto* media = inheritedAt<MediaQueryData>(element);
  return media ? media->textScaleFactor : 1.0;
}

QFont fontFor(const TextStyle& style, double scale) {
  QFont font;
  // Devanagari texts (names, Hindi notes) fall back to Noto when the chosen family lacks them.
  if (style.fontFamily) font.setFamilies({toQString(*style.fontFamily), QStringLiteral("Noto Sans Devanagari")});
  // Rounded to the nearest pixel: 14 at scale 1.25 is 17.5 and becomes 18. Qt refuses a pixel size
  // of 0 or less, hence the floor of 1.
  font.setPixelSize(std::max(1, static_cast<int>(style.fontSize.value_or(14) * scale + 0.5)));
  // The number is passed straight through, so FontWeight's values must be on QFont's weight scale.
  font.setWeight(static_cast<QFont::Weight>(static_cast<int>(style.fontWeight.value_or(FontWeight::normal))));
  font.setItalic(style.fontStyle == FontStyle::italic);
  font.setUnderline(style.decoration == TextDecoration::underline);
  font.setStrikeOut(style.decoration == TextDecoration::lineThrough);
  font.setOverline(style.decoration == TextDecoration::overline);
  if (style.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
  return font;
}

QString iconFontFamily() {
  static const QString family = [] {
    // Runs once, on the first call. Failure is kept too: without the font file every later call
    // returns the same empty name.
    const int id = QFontDatabase::addApplicationFont(
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    const auto families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QString() : families.front();
  }();
  return family;
}

void paintDecoration(QPainter& painter, const QRectF& rect, const BoxDecoration& d) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  if (d.shape == BoxShape::circle) path.addEllipse(rect);
  else if (d.borderRadius) path = roundedPath(rect, *d.borderRadius);
  else path.addRect(rect);
  for (const auto& shadow : d.boxShadow) {
    // A soft edge is approximated by a few widening translucent rings.
    const int rings = std::max(1, static_cast<int>(shadow.blurRadius / 2));
    QColor c = toQColor(shadow.color);
    c.setAlphaF(c.alphaF() / rings);
    for (int i = rings; i >= 1; --i) {
      const double grow = shadow.spreadRadius + i * shadow.blurRadius / (2.0 * rings);
      QPainterPath ring;
      QRectF r = rect.translated(shadow.offset.dx, shadow.offset.dy).adjusted(-grow, -grow, grow, grow);
      if (d.shape == BoxShape::circle) ring.addEllipse(r);
      else ring.addRoundedRect(r, d.borderRadius ? d.borderRadius->topLeft + grow : grow, d.borderRadius ? d.borderRadius->topLeft + grow : grow);
      painter.fillPath(ring, c);
    }
  }
  if (d.gradient && !d.gradient->colors.empty()) {
    const auto& g = *d.gradient;
    // Alignment runs from -1 to 1 across the box: x of -1 is the left edge, 0 the centre, 1 the
    // right edge.
    auto at = [&](Alignment a) { return QPointF(rect.center().x() + a.x * rect.width() / 2, rect.center().y() + a.y * rect.height() / 2); };
    QLinearGradient gradient(at(g.begin), at(g.end));
    const auto n = g.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Colours without a stop of their own are spread evenly, three at 0, 0.5 and 1; a single
      // colour is set apart to avoid dividing by zero.
      const double stop = i < g.stops.size() ? g.stops[i] : (n == 1 ? 0.0 : static_cast<double>(i) / (n - 1));
      gradient.setColorAt(stop, toQColor(g.colors[i]));
    }
    painter.fillPath(path, gradient);
  } else if (d.color) {
    painter.fillPath(path, toQColor(*d.color));
  }
  if (d.border) {
    const auto& b = *d.border;
    const bool uniform = b.top && b.top == b.right && b.top == b.bottom && b.top == b.left;
    // Circles and rounded boxes are stroked as one outline with one side's look, even when the
    // sides differ.
    if (uniform || d.shape == BoxShape::circle || d.borderRadius) {
      const BorderSide side = b.top ? *b.top : (b.left ? *b.left : BorderSide{});
      const double w = side.width;
      painter.setPen(QPen(toQColor(side.color), w));
      painter.setBrush(Qt::NoBrush);
      QPainterPath inner;
      // A pen paints half its width on each side of the path, so moving the path in by half keeps
      // the border inside the box.
      QRectF r = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
      if (d.shape == BoxShape::circle) inner.addEllipse(r);
      else if (d.borderRadius) inner = roundedPath(r, *d.borderRadius);
      else inner.addRect(r);
      painter.drawPath(inner);
    } else {
      auto edge = [&](const std::optional<BorderSide>& s, QRectF r) {
        if (s && s->width > 0) painter.fillRect(r, toQColor(s->color));
      };
      // Strips lie inside the box and overlap at the corners, where left and right, painted last,
      // cover top and bottom.
      edge(b.top, {rect.left(), rect.top(), rect.width(), b.top ? b.top->width : 0});
      edge(b.bottom, {rect.left(), rect.bottom() - (b.bottom ? b.bottom->width : 0), rect.width(), b.bottom ? b.bottom->width : 0});
      edge(b.left, {rect.left(), rect.top(), b.left ? b.left->width : 0, rect.height()});
      edge(b.right, {rect.right() - (b.right ? b.right->width : 0), rect.top(), b.right ? b.right->width : 0, rect.height()});
    }
  }
  painter.restore();
}

}  // namespace engine
