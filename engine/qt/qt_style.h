#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string>

#include "engine/views/element.h"
#include "engine/views/text_style.h"
#include "engine/widgets/decoration.h"

class QPainter;
class QRectF;

namespace engine {

inline QColor toQColor(Color c) { return QColor::fromRgba(c.argb); }
inline QString toQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The style a text shows with: the default text style above `element`, then `own` over it.
TextStyle effectiveTextStyle(Element& element, const std::optional<TextStyle>& own);
// The window's text scale at `element` (1 when no MediaQuery is above).
double textScaleAt(Element& element);
QFont fontFor(const TextStyle& style, double scale);

// The icon font's family (loaded on first use); empty when the font is not installed.
QString iconFontFamily();

// Paints a box decoration (shadow, fill or gradient, border) into `rect`.
void paintDecoration(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration);

}  // namespace engine
