/*
 * Asks for a password and compares it with the deciphered one. The button and the keyboard's
 * submit action share one method, which closes the dialog with true on a match and otherwise
 * leaves it open for another try. Only the typed text and the hidden flag are kept as state.
 */
#include "app/ui/test_start/test_password_dialog.h"

#include "app/api/security.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/test_start_texts.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/buttons.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class TestPasswordDialogState final : public State<TestPasswordDialog> {
 public:
  ViewRef build(BuildContext&) override {
    // Built anew with each build, so that icon and tooltip follow the hidden flag; flipping it
    // leaves the typed text alone.
    auto toggle = IconButton({.onPressed = [this] { setState([this] { hidden = !hidden; }); },
                              .tooltip = hidden ? "Show password" : "Hide password",
                              .child = Icon(hidden ? Icons::visibilityOff : Icons::visibility, {.color = Colors::grey})});
    Views rows{Text("Password", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}}), SizedBox({.height = 12}),
               TextField({.controller = &field,
                          .decoration = {.labelText = "Password", .hintText = "Enter your password", .suffixIcon = toggle},
                          .obscureText = hidden,
                          .onSubmitted = [this](const std::string&) { submit(); }}),
               SizedBox({.height = 16}), PrimaryButton({.onPressed = [this] { submit(); }, .text = "Submit", .isFullWidth = true})};
    return Dialog({.backgroundColor = Colors::white,
                   .borderRadius = BorderRadius::circular(12),
                   .child = Padding({.padding = EdgeInsets::all(20),
                                     .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                      .mainAxisSize = MainAxisSize::min,
                                                      .children = std::move(rows)})})});
  }

 private:
  void submit() {
    std::string password;
    try {
      password = Security::decrypt(view().enciphered);
    } catch (...) {
      return;  // a password the app cannot read cannot be matched
    }
    // Only the typed side is trimmed: " abc " matches "abc", while "Abc" does not. The true given
    // to pop is what tells the opener that the password matched.
    if (trimmed(field.text()) == password)
      Navigator::of(context()).pop(true);
    else
      UIHelper::showMessage(context(), test_start_texts::invalidPassword);
  }

  TextEditingController field;
  // Starts as true, so the field opens masked.
  bool hidden = true;
};

}  // namespace

std::unique_ptr<StateBase> TestPasswordDialog::createState() const { return std::make_unique<TestPasswordDialogState>(); }

}  // namespace app
