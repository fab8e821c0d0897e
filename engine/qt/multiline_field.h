#pragma once

#include <QTextEdit>
#include <functional>

#include "engine/widgets/text_field.h"

namespace engine {

// The native input of a field with more than one line: it wraps at its width, and the layout
// grows it from its minimum lines to its maximum (without a maximum it grows with its text);
// past the maximum it scrolls. Edits by the user are reported; text set by the engine is not.
class MultilineField final : public QTextEdit {
 public:
  explicit MultilineField(QWidget* parent);

  void setOnUserInput(std::function<void(std::string)> onUserInput) { onUserInput_ = std::move(onUserInput); }
  // Shows `view`'s text and state, in `font`; an outlined field keeps its text off the outline.
  void showField(const EditableText& view, const QFont& font);
  // The height for the field's lines at `width`.
  double heightFor(const EditableText& view, double width) const;

 private:
  std::function<void(std::string)> onUserInput_;
  QMargins inset_;
  bool settingText_ = false;
};

// Whether `view` is a field of more than one line.
bool isMultiline(const EditableText& view);

}  // namespace engine
