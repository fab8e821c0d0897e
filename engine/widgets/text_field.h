#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/stateful_view.h"
#include "engine/views/text_style.h"
#include "engine/widgets/decoration.h"
#include "engine/widgets/focus.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/text_input.h"

namespace engine {

struct InputDecoration {
  std::string labelText{};
  std::string hintText{};
  // Over the hint's own look (grey, the field's size).
  std::optional<TextStyle> hintStyle{};
  std::string helperText{};
  // Shown under the field, red by default; "" marks the field (error outline) without a message.
  std::optional<std::string> errorText{};
  std::optional<TextStyle> errorStyle{};
  // "" hides the character counter of a field with maxLength.
  std::optional<std::string> counterText{};
  ViewRef prefixIcon{};
  ViewRef suffixIcon{};
  bool filled = false;
  std::optional<Color> fillColor{};
  // The outline by the field's state; a state without its own falls back as noted.
  std::optional<BorderSide> enabledBorder{};
  std::optional<BorderSide> focusedBorder{};
  std::optional<BorderSide> errorBorder{};
  std::optional<BorderSide> focusedErrorBorder{};  // errorBorder when unset
  std::optional<BorderSide> disabledBorder{};      // enabledBorder when unset
  std::optional<BorderRadius> borderRadius{};
  std::optional<EdgeInsets> contentPadding{};
  bool isDense = false;
};

enum class AutovalidateMode { disabled, always, onUserInteraction };

// Returns the error text, or nothing when the value is fine.
using Validator = std::function<std::optional<std::string>(const std::string& value)>;

struct TextFieldOptions {
  Key key{};
  TextEditingController* controller = nullptr;  // none: the field keeps its own
  FocusNode* focusNode = nullptr;
  InputDecoration decoration{};
  TextInputType keyboardType = TextInputType::text;
  TextInputAction textInputAction = TextInputAction::done;
  TextCapitalization textCapitalization = TextCapitalization::none;
  std::optional<TextStyle> style{};
  std::optional<TextAlign> textAlign{};
  bool obscureText = false;
  bool readOnly = false;
  bool enabled = true;
  bool autofocus = false;
  std::optional<int> maxLength{};
  std::optional<int> maxLines = 1;
  std::optional<int> minLines{};
  std::vector<TextInputFormatter> inputFormatters{};
  std::function<void(const std::string&)> onChanged{};
  std::function<void(const std::string&)> onSubmitted{};
  std::function<void()> onTap{};
  // Form fields: checked by the enclosing Form's validate().
  Validator validator{};
  std::string initialValue{};
  std::function<void(const std::string&)> onSaved{};
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
};

// An editable line (or lines) of text with its decoration.
class TextField : public StatefulView, public TextFieldOptions {
 public:
  // The looks of the decoration's texts where the decoration leaves them open.
  static constexpr Color hintColor = 0x99000000;
  static constexpr Color errorColor = 0xFFD32F2F;
  static constexpr double errorFontSize = 12;

  explicit TextField(TextFieldOptions options = {}) : TextFieldOptions(std::move(options)) { View::key = TextFieldOptions::key; }
  std::unique_ptr<StateBase> createState() const override;
};

// A text field that takes part in the enclosing Form (validator, onSaved).
class TextFormField final : public TextField {
 public:
  using TextField::TextField;
};

// What the backend shows for a field: the native input and the decoration texts around it.
// It reports the user's edits through `onUserInput` (formatters run there).
struct EditableTextOptions {
  Key key{};
  std::string text{};
  bool obscureText = false;
  bool readOnly = false;
  bool enabled = true;
  bool hasFocus = false;
  TextInputType keyboardType = TextInputType::text;
  TextInputAction textInputAction = TextInputAction::done;
  std::optional<TextStyle> style{};
  std::optional<TextAlign> textAlign{};
  std::optional<int> maxLines = 1;
  std::optional<int> minLines{};
  bool showsError = false;
  // The outline for the field's present state (none: the backend's plain field).
  std::optional<BorderSide> outline{};
  std::optional<BorderRadius> outlineRadius{};
  // The colour inside the outline of a filled field (InputDecoration::filled).
  std::optional<Color> fillColor{};
  std::function<void(std::string)> onUserInput{};
  std::function<void()> onSubmit{};
  std::function<void()> onTapField{};
  FocusNode* focusNode = nullptr;
  // Slots: label, hint (only while empty), prefix icon, suffix icon, helper or error, counter.
  ViewRef label{}, hint{}, prefixIcon{}, suffixIcon{}, below{}, counter{};
};
class EditableText final : public PrimitiveOf<EditableTextOptions>, public Interactive {
 public:
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override { return {label, hint, prefixIcon, suffixIcon, below, counter}; }
  bool tap() const override;
  void debugProperties(DebugProperties& out) const override { out.emplace_back("text", obscureText ? "(obscured)" : text); }
};

// What a Form asks of its fields.
class FormFieldState {
 public:
  virtual ~FormFieldState() = default;
  virtual bool validate() = 0;
  virtual void save() = 0;
  virtual void reset() = 0;
};

struct FormOptions {
  Key key{};
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
  std::function<void()> onChanged{};
  ViewRef child{};
};

// Groups fields: `GlobalKey<FormState>` gives validate() and save() over all of them.
class Form final : public StatefulView, public FormOptions {
 public:
  explicit Form(FormOptions options) : FormOptions(std::move(options)) { View::key = FormOptions::key; }
  std::unique_ptr<StateBase> createState() const override;
};

class FormState final : public State<Form> {
 public:
  // Runs every validator (each field shows its error); true when all pass.
  bool validate();
  void save();
  void reset();

  void registerField(FormFieldState& field) { fields_.push_back(&field); }
  void unregisterField(FormFieldState& field) { std::erase(fields_, &field); }
  void fieldChanged();

  ViewRef build(BuildContext& context) override;

 private:
  std::vector<FormFieldState*> fields_;
};

}  // namespace engine
