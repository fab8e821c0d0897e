/*
 * Keeps a field's text, focus and error between builds, and passes validation, saving and
 * resetting from a form to its fields. A build describes the field as an EditableText whose
 * callbacks lead back into the state. An edit runs through userInput into the controller, whose
 * listener calls setState for the next build. Fields register with the nearest enclosing form,
 * which holds them by plain pointer, so each must unregister in dispose.
 */
#include "engine/widgets/text_field.h"

#include "engine/views/build_owner.h"
#include "engine/widgets/content.h"
#include "engine/widgets/route_info.h"

namespace engine {

// A disabled field reports the tap as not taken. readOnly is not tested, so a read-only field
// still takes focus and calls onTapField, after the focus request.
bool EditableText::tap() const {
  if (!enabled) return false;
  if (focusNode) focusNode->requestFocus();
  if (onTapField) onTapField();
  return true;
}

namespace {

class TextFieldState final : public State<TextField>, public FormFieldState {
 public:
  void initState() override {
    // initialValue seeds only the field's own controller. One given from outside keeps its text
    // until reset() writes initialValue into it.
    if (!view().controller) ownController_ = std::make_unique<TextEditingController>(view().initialValue);
    if (!view().focusNode) ownFocus_ = std::make_unique<FocusNode>();
    // Comes after both objects exist, since controller() and focus() dereference them, and before
    // autofocus, so that the node is attached when it asks for focus.
    listen();
    if (view().autofocus) focus().requestFocus();
  }

  void didChangeDependencies() override {
    auto* form = context().findAncestorStateOfType<FormState>();
    // This can run more than once under the same form. Without the early return the field would be
    // registered twice and validated twice.
    if (form == form_) return;
    if (form_) form_->unregisterField(*this);
    form_ = form;
    if (form_) form_->registerField(*this);
  }

  void didUpdateView(const TextField& old) override {
    // When only one of the two pointers changed, the tests below leave the field's own object for
    // the other in place, so swapping the focus node does not lose typed text.
    if (old.controller != view().controller || old.focusNode != view().focusNode) {
      if (view().controller) ownController_.reset();
      // The field's own controller starts from the text of the one it was given before.
      else if (!ownController_) ownController_ = std::make_unique<TextEditingController>(old.controller ? old.controller->text() : "");
      if (view().focusNode) ownFocus_.reset();
      else if (!ownFocus_) ownFocus_ = std::make_unique<FocusNode>();
      listen();
    }
  }

  void dispose() override {
    if (form_) form_->unregisterField(*this);
    textListener_.cancel();
    focusListener_.cancel();
    FocusManager::of(context()).detach(focus());
  }

  // Without a validator this clears the earlier error and passes. The return value relies on
  // setState running its function at once. An errorText from the decoration has no say in the
  // result.
  bool validate() override {
    setState([&] { error_ = view().validator ? view().validator(controller().text()) : std::nullopt; });
    return !error_;
  }
  void save() override {
    if (view().onSaved) view().onSaved(controller().text());
  }
  void reset() override {
    controller().setText(view().initialValue);
    // setText does not notify when the text already equals initialValue, so clearing the error
    // needs its own setState.
    setState([&] { error_.reset(); });
  }

  ViewRef build(BuildContext& context) override {
    const TextField& field = view();
    // A field under another route keeps its node's focus but not the keyboard: two fields that
    // share one node (a page's and the sheet above it) never fight over it.
    const RouteInfo* route = RouteInfo::of(context);
    const bool holdsKeyboard = focus().hasFocus() && (!route || route->isCurrent);
    const InputDecoration& decoration = field.decoration;
    const std::string& text = controller().text();
    // The decoration's error wins over the validator's. Any error, even "", takes the place of the
    // helper text below.
    const std::optional<std::string> error = decoration.errorText ? decoration.errorText : error_;
    ViewRef below;
    if (error)
      below = Text(*error, {.style = TextStyle{.color = TextField::errorColor, .fontSize = TextField::errorFontSize}.merge(
                                decoration.errorStyle.value_or(TextStyle{}))});
    else if (!decoration.helperText.empty())
      below = Text(decoration.helperText);
    ViewRef hint;
    if (!decoration.hintText.empty() && text.empty())
      hint = Text(decoration.hintText, {.style = TextStyle{.color = TextField::hintColor, .fontSize = field.style ? field.style->fontSize : std::nullopt}
                                                     .merge(decoration.hintStyle.value_or(TextStyle{}))});
    ViewRef counter;
    if (field.maxLength) {
      // An unset counterText gives the computed count: "né" with a maxLength of 20 shows "2/20",
      // although it is three bytes long. A non-empty counterText replaces the count.
      if (decoration.counterText) {
        if (!decoration.counterText->empty()) counter = Text(*decoration.counterText);
      } else {
        counter = Text(std::to_string(utf8Length(text)) + "/" + std::to_string(*field.maxLength));
      }
    }
    return EditableText({
        .text = text,
        .obscureText = field.obscureText,
        .readOnly = field.readOnly,
        .enabled = field.enabled,
        .hasFocus = holdsKeyboard,
        .keyboardType = field.keyboardType,
        .textInputAction = field.textInputAction,
        .style = field.style,
        .textAlign = field.textAlign,
        .maxLines = field.maxLines,
        .minLines = field.minLines,
        .showsError = error.has_value(),
        .outline = outline(error.has_value()),
        .outlineRadius = decoration.borderRadius,
        .fillColor = decoration.filled ? decoration.fillColor : std::nullopt,
        .onUserInput = guarded([this](std::string typed) { userInput(std::move(typed)); }),
        .onSubmit = guarded([this] {
          // Looks up the callback and the text at the time of submission, not those of the build
          // that made this function.
          if (view().onSubmitted) view().onSubmitted(controller().text());
        }),
        .onTapField = view().onTap,
        .focusNode = &focus(),
        .label = decoration.labelText.empty() ? ViewRef() : ViewRef(Text(decoration.labelText)),
        .hint = hint,
        .prefixIcon = decoration.prefixIcon,
        .suffixIcon = decoration.suffixIcon,
        .below = below,
        .counter = counter,
    });
  }

 private:
  TextEditingController& controller() const { return view().controller ? *view().controller : *ownController_; }
  FocusNode& focus() const { return view().focusNode ? *view().focusNode : *ownFocus_; }

  // Being disabled outranks an error, and an error outranks focus. The focus test ignores the
  // route, so a covered field keeps its focused outline without holding the keyboard. An error
  // with no errorBorder yields no outline, not enabledBorder.
  std::optional<BorderSide> outline(bool showsError) const {
    const InputDecoration& d = view().decoration;
    if (!view().enabled) return d.disabledBorder ? d.disabledBorder : d.enabledBorder;
    const bool focused = focus().hasFocus();
    if (showsError) return focused && d.focusedErrorBorder ? d.focusedErrorBorder : d.errorBorder;
    if (focused && d.focusedBorder) return d.focusedBorder;
    return d.enabledBorder;
  }

  // Runs at the start and again after either object is exchanged, so that both handles follow the
  // present controller and node.
  void listen() {
    textListener_ = controller().addListener(guarded([this] { setState(); }));
    focusListener_ = focus().addListener(guarded([this] { setState(); }));
    FocusManager::of(context()).attach(focus());
  }

  void userInput(std::string typed) {
    const TextField& field = view();
    if (field.readOnly || !field.enabled) return;
    const std::string old = controller().text();
    const std::string raw = typed;
    // Each formatter gets the text before the edit and the result of the one before it, so their
    // order matters. The length cut comes last and bounds whatever they produce: with digitsOnly
    // and a maxLength of 3, "12a34" becomes "1234", then "123".
    for (const auto& formatter : field.inputFormatters) typed = formatter(old, typed);
    if (field.maxLength) typed = utf8Prefix(typed, static_cast<std::size_t>(*field.maxLength));
    if (typed == old) {
      // A rejected edit: the input still shows what was typed until the field is drawn again.
      if (typed != raw) setState();
      return;
    }
    // The controller is set first, so that onChanged, the validator and the form's callback all
    // find the new text there.
    controller().setText(typed);
    if (field.onChanged) field.onChanged(typed);
    // The form's mode counts only when the field's own is disabled, so a field cannot opt out of
    // it. Only this field is validated, not the whole form.
    const auto mode = form_ && field.autovalidateMode == AutovalidateMode::disabled
                          ? form_->view().autovalidateMode
                          : field.autovalidateMode;
    if (mode != AutovalidateMode::disabled) validate();
    if (form_) form_->fieldChanged();
  }

  std::unique_ptr<TextEditingController> ownController_;
  std::unique_ptr<FocusNode> ownFocus_;
  ListenerHandle textListener_;
  ListenerHandle focusListener_;
  // Not owned; null when no form encloses the field.
  FormState* form_ = nullptr;
  // The last validator result. It outlives edits that do not trigger validation, until validate()
  // or reset() runs.
  std::optional<std::string> error_;
};

}  // namespace

std::unique_ptr<StateBase> TextField::createState() const { return std::make_unique<TextFieldState>(); }
std::unique_ptr<StateBase> Form::createState() const { return std::make_unique<FormState>(); }

bool FormState::validate() {
  bool valid = true;
  // Loops over a copy, as a callback may change the registered list. field->validate() stands left
  // of && so that later fields still run after a failure. A form without fields is valid.
  for (FormFieldState* field : std::vector<FormFieldState*>(fields_)) valid = field->validate() && valid;
  return valid;
}

void FormState::save() {
  for (FormFieldState* field : std::vector<FormFieldState*>(fields_)) field->save();
}

void FormState::reset() {
  for (FormFieldState* field : std::vector<FormFieldState*>(fields_)) field->reset();
}

// Called at the end of an accepted user edit; reset() and setText() from code do not lead here.
void FormState::fieldChanged() {
  if (view().onChanged) view().onChanged();
}

ViewRef FormState::build(BuildContext& /*context*/) { return view().child; }

}  // namespace engine
