/*
 * A wrapping plain-text edit driven by the engine's field description. showField pushes a
 * description into the widget, while edits travel back through textChanged to onUserInput_;
 * settingText_ keeps the engine's own writes from being reported as input. heightFor uses the font
 * and inset that showField last stored, so showField has to come first.
 */
#include "engine/qt/multiline_field.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "engine/qt/qt_style.h"

namespace engine {

// An unset maxLines differs from 1, so it counts as multiline.
bool isMultiline(const EditableText& view) { return view.maxLines != 1 || view.minLines.value_or(1) > 1; }

MultilineField::MultilineField(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  QObject::connect(this, &QTextEdit::textChanged, this, [this] {
    if (!settingText_ && onUserInput_) onUserInput_(toPlainText().toStdString());
  });
}

void MultilineField::showField(const EditableText& view, const QFont& font) {
  if (this->font() != font) setFont(font);
  setFrameShape(view.outline ? QFrame::NoFrame : QFrame::StyledPanel);
  const QMargins inset = view.outline ? QMargins(10, 4, 10, 4) : QMargins();
  if (inset != inset_) {
    inset_ = inset;
    setViewportMargins(inset);
  }
  const QString text = toQString(view.text);
  if (toPlainText() != text) {
    // The engine's text (a formatter's result, a reset): keep the cursor where it was when it
    // still fits.
    const int at = textCursor().position();
    settingText_ = true;
    setPlainText(text);
    settingText_ = false;
    QTextCursor cursor = textCursor();
    // setPlainText moves the cursor to the start; one that was at 12 lands at 5 when the new text
    // has 5 characters.
    cursor.setPosition(std::min(at, static_cast<int>(text.size())));
    setTextCursor(cursor);
  }
  setReadOnly(view.readOnly);
  setEnabled(view.enabled);
}

double MultilineField::heightFor(const EditableText& view, double width) const {
  // Lay the text out as the edit will, at the width its viewport gets.
  QTextDocument doc;
  doc.setDefaultFont(font());
  doc.setDocumentMargin(document()->documentMargin());
  doc.setPlainText(toQString(view.text));
  // With a frame of 1 and insets of 10, a width of 200 leaves 178; the floor of 1 matters because
  // a negative text width turns wrapping off.
  doc.setTextWidth(std::max(1.0, width - 2 * frameWidth() - inset_.left() - inset_.right()));
  doc.size();  // lays the text out
  int lines = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
  const int atLeast = std::max(1, view.minLines.value_or(1));
  // With minLines 3 and maxLines 2 this gives 3, as std::clamp needs its upper bound not below its
  // lower.
  const int atMost = view.maxLines ? std::max(atLeast, *view.maxLines) : std::numeric_limits<int>::max();
  const int shown = std::clamp(lines, atLeast, atMost);
  const QFontMetricsF metrics(font());
  return std::ceil(shown * metrics.lineSpacing() + 2 * doc.documentMargin() + 2 * frameWidth() + inset_.top() + inset_.bottom());
}

}  // namespace engine
