/*
 * Draws a text field whose state holds one thing: whether the text is hidden. The flag starts out
 * true when no keyboard type is given, reaches the text field on each build and is flipped by the
 * eye button that decoration() adds. The rest is read from the view on each build. A tap first
 * focuses and reveals the field, then runs the caller's handler.
 */
#include "app/ui/inputs/input_field.h"

#include "engine/widgets/buttons.h"
#include "engine/widgets/content.h"
#include "engine/widgets/scroll_view.h"

using namespace engine;

namespace app {

namespace {

class InputFieldState final : public State<InputField> {
 public:
  // Set once for the state and not in build(), so the user's choice to show the text survives
  // rebuilds.
  void initState() override { enablePassword = !view().keyboardType.has_value(); }

  ViewRef build(BuildContext&) override {
    const InputField& field = view();
    return TextField({.controller = field.controller,
                      .focusNode = field.focusNode,
                      .decoration = decoration(),
                      .keyboardType = field.keyboardType.value_or(TextInputType::text),
                      .textCapitalization = field.textCapitalization,
                      .style = field.style,
                      .obscureText = enablePassword,
                      .enabled = field.enabled,
                      .maxLength = field.maxLength,
                      .maxLines = field.maxLines,
                      .inputFormatters = field.inputFormatters,
                      .onChanged = field.onChanged,
                      .onSubmitted = [submitted = field.onSubmitted](const std::string&) {
                        // The callback may be empty, and it takes no text, so a caller reads the
                        // entry from its controller or from onChanged.
                        if (submitted) submitted();
                      },
                      .onTap = guarded([this] {
                        focusAndReveal();
                        if (view().onTap) view().onTap();
                      })});
  }

 private:
  InputDecoration decoration() {
    const InputField& field = view();
    if (field.decoration) {
      // Works on a copy because the view is const. The early return means that errorText and the
      // borders below play no part for a given decoration.
      InputDecoration given = *field.decoration;
      given.hintText = field.hint;
      return given;
    }
    // An empty message marks the field without taking room under it.
    const bool silentError = field.errorText && field.errorText->empty();
    InputDecoration own{.hintText = field.hint,
                        .hintStyle = TextStyle{.fontSize = InputField::hintFontSize},
                        .errorText = field.errorText,
                        .errorStyle = silentError ? TextStyle{.fontSize = 0} : TextStyle{.color = Colors::red},
                        .counterText = "",
                        .enabledBorder = BorderSide{.color = InputField::borderColor, .width = 1},
                        .focusedBorder = BorderSide{.color = InputField::focusedBorderColor, .width = 1},
                        .errorBorder = BorderSide{.color = Colors::red, .width = 1},
                        .borderRadius = BorderRadius::circular(8)};
    // The icon stands for what a press will do: visibility while the text is hidden, visibilityOff
    // once it is shown.
    if (!field.keyboardType) {
      own.suffixIcon = IconButton({.onPressed = guarded([this] { setState([&] { enablePassword = !enablePassword; }); }),
                                   .color = Colors::grey,
                                   .child = Icon(enablePassword ? Icons::visibility : Icons::visibilityOff, {.color = Colors::grey})});
    }
    return own;
  }

  // The tapped field takes the focus and scrolls to the top of its scrolling parent, so the
  // keyboard's neighbourhood never hides it.
  void focusAndReveal() {
    engine::FocusNode* node = view().focusNode;
    // Without a focus node from the caller a tap skips the scroll as well as the focus request.
    if (!node) return;
    node->requestFocus();
    // Nothing waits for the scroll to end, so its result is dropped and the caller's onTap runs
    // without delay.
    ensureVisible(context(), {.alignment = 0, .duration = InputField::revealDuration, .curve = Curves::easeInOut}).ignore();
  }

  bool enablePassword = false;
};

}  // namespace

std::unique_ptr<StateBase> InputField::createState() const { return std::make_unique<InputFieldState>(); }

}  // namespace app
