/*
 * Builds a sign-up form and hands its values to the page's onSignUp callback once they pass
 * validation. The state object owns the text controllers, the form's key and the password toggle,
 * so they last across rebuilds while the views around them are made anew. A tap on the button goes
 * to submit, which asks the form to run the field validators and reads the controllers only if
 * they all pass.
 */
#include "signup_form_screen.h"

#include "engine/views/global_key.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace samples {

namespace {

class SignUpFormState final : public State<SignUpFormPage> {
 public:
  ViewRef build(BuildContext&) override {
    return Scaffold({
        .appBar = AppBar({.title = Text("Sign up")}),
        .body = Form({.key = form_,
                      .child = Column({.children = {
                                           TextFormField({.controller = &name_,
                                                          .decoration = {.labelText = "Name"},
                                                          .validator = [](const std::string& v) -> std::optional<std::string> {
                                                            if (v.empty()) return "Enter your name";
                                                            return std::nullopt;
                                                          }}),
                                           TextFormField({.controller = &phone_,
                                                          .decoration = {.labelText = "Mobile number", .counterText = ""},
                                                          .keyboardType = TextInputType::phone,
                                                          .maxLength = 10,
                                                          .inputFormatters = {TextInputFormatters::digitsOnly()},
                                                          .validator = [](const std::string& v) -> std::optional<std::string> {
                                                            // The formatter and maxLength already keep out other
                                                            // characters and an eleventh digit, so for typed
                                                            // input this catches an empty or short number. With
                                                            // digits only, the byte count from size() equals the
                                                            // number of digits.
                                                            if (v.size() != 10) return "Enter a 10-digit number";
                                                            return std::nullopt;
                                                          }}),
                                           TextFormField({.controller = &password_,
                                                          .decoration = {.labelText = "Password",
                                                                         .suffixIcon = IconButton({.onPressed = guarded([this] {
                                                                                                     // The rebuild that setState asks for is what applies
                                                                                                     // the new value, both to obscureText and to the
                                                                                                     // icon; changing hidden_ alone would leave the field
                                                                                                     // as it was.
                                                                                                     setState([&] { hidden_ = !hidden_; });
                                                                                                   }),
                                                                                                   .child = Icon(hidden_ ? Icons::visibility
                                                                                                                         : Icons::visibilityOff)})},
                                                          .obscureText = hidden_,
                                                          .validator = [](const std::string& v) -> std::optional<std::string> {
                                                            // size() counts bytes, so a character outside ASCII
                                                            // counts as more than one towards the six.
                                                            if (v.size() < 6) return "Use at least 6 characters";
                                                            return std::nullopt;
                                                          }}),
                                           ElevatedButton({.onPressed = guarded([this] { submit(); }), .child = Text("Sign up")}),
                                       }})}),
    });
  }

 private:
  void submit() {
    // currentState() is used without a null check, which relies on the form being mounted. That
    // holds for a tap, as the button that calls submit sits inside this form.
    if (!form_.currentState()->validate()) return;
    // The values fill SignUp by position, so their order must match its fields: name, phone,
    // password. All three are strings, and the compiler would not notice a swap.
    view().onSignUp({name_.text(), phone_.text(), password_.text()});
  }

  // Gives submit access to the state of the Form that build creates with this key.
  GlobalKey<FormState> form_;
  TextEditingController name_, phone_, password_;
  bool hidden_ = true;
};

}  // namespace

std::unique_ptr<StateBase> SignUpFormPage::createState() const { return std::make_unique<SignUpFormState>(); }

}  // namespace samples
