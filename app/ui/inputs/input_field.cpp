#include "app/ui/inputs/input_field.h"

#include "engine/widgets/buttons.h"
#include "engine/widgets/content.h"

using namespace engine;

namespace app {

namespace {

class InputFieldState final : public State<InputField> {
 public:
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
                        if (submitted) submitted();
                      },
                      .onTap = [node = field.focusNode] {
                        if (node) node->requestFocus();
                      }});
  }

 private:
  InputDecoration decoration() {
    const InputField& field = view();
    if (field.decoration) {
      InputDecoration given = *field.decoration;
      given.hintText = field.hint;
      return given;
    }
    InputDecoration own{.hintText = field.hint,
                        .errorText = field.errorText,
                        .counterText = "",
                        .enabledBorder = BorderSide{.color = InputField::borderColor, .width = 1},
                        .focusedBorder = BorderSide{.color = InputField::focusedBorderColor, .width = 1},
                        .errorBorder = BorderSide{.color = Colors::red, .width = 1},
                        .borderRadius = BorderRadius::circular(8)};
    if (!field.keyboardType) {
      own.suffixIcon = IconButton({.onPressed = guarded([this] { setState([&] { enablePassword = !enablePassword; }); }),
                                   .color = Colors::grey,
                                   .child = Icon(enablePassword ? Icons::visibility : Icons::visibilityOff, {.color = Colors::grey})});
    }
    return own;
  }

  bool enablePassword = false;
};

}  // namespace

std::unique_ptr<StateBase> InputField::createState() const { return std::make_unique<InputFieldState>(); }

}  // namespace app
