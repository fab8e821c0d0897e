/*
 * Lets the student type the code and passes it to the OTP bloc, then acts on the bloc's answers. A
 * builder redraws the boxes for a wrong code, while a listener around the dialog does the one-time
 * acts: messages, closing the wait dialog, handing on the new profile values. The dialog counts on
 * the profile screen's own wait dialog lying directly beneath it, and on that screen to close
 * everything after an accepted code.
 */
#include "app/screens/profile/profile_update_otp_verification_dialog.h"

#include <algorithm>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/update_profile/update_profile_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/inputs/pin_code_field.h"
#include "app/ui/style_convert.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

std::string lowerCase(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

PinCellLook boxLook() {
  return PinCellLook{.width = 50,
                     .height = 50,
                     .textStyle = TextStyle{.color = Colors::black, .fontSize = 22},
                     .fillColor = Colors::white,
                     .border = BorderSide{.color = Color(0x80000000), .width = 1},
                     .radius = 10};
}

ViewRef actionButton(const std::string& label, Color background, Color foreground, std::function<void()> onPressed) {
  return ElevatedButton({.onPressed = std::move(onPressed),
                         .style = ButtonStyle{.backgroundColor = background},
                         .child = Text(label, {.style = TextStyle{.color = foreground}})});
}

class OtpDialogState final : public State<ProfileUpdateOtpVerificationDialog> {
 public:
  ViewRef build(BuildContext&) override {
    const auto& config = FlavorConfig::instance();
    ViewRef entry = BlocBuilder<OtpAuthenticationBloc>([this](BuildContext&, const OtpAuthenticationState& state) -> ViewRef {
      const bool invalid = std::holds_alternative<InvalidOtp>(state);
      // The field gets a pointer to the state's own controller, so the typed digits outlast a
      // redraw. Submitting takes the same path as the "Verify" button.
      Views children = {PinCodeField({.controller = &code_,
                                      .length = 4,
                                      .look = boxLook(),
                                      .hasError = invalid,
                                      .onSubmitted = guarded([this] { verify(); })})};
      if (invalid) children.push_back(Text("Invalid OTP", {.style = TextStyle{.color = Colors::red, .fontSize = 12}}));
      return Padding({.padding = EdgeInsets::symmetric(20, 10),
                      .child = Column({.mainAxisSize = MainAxisSize::min, .children = std::move(children)})});
    });
    ViewRef dialog = AlertDialog({.title = Center(Text("Enter OTP")),
                                  .content = SingleChildScrollView(entry),
                                  .actions = {actionButton("Cancel", Colors::red, Colors::white, guarded([this] { cancel(); })),
                                              actionButton("Verify", toColor(config.primaryColor),
                                                           toColor(config.primaryTextColor), guarded([this] { verify(); }))},
                                  .backgroundColor = Colors::white});
    // Messages and pops belong in the listener and not in the builder, which may run again for a
    // mere redraw and would then repeat them.
    return BlocListener<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { onOtpState(context, state); }, dialog);
  }

 private:
  // Tells the bloc first, then pops exactly two routes. The count holds because the profile screen
  // opens this dialog without taking down the wait dialog from its save step.
  void cancel() {
    context().read<OtpAuthenticationBloc>().add(CancelOtpVerification{});
    auto& navigator = Navigator::of(context());
    navigator.pop();  // this dialog
    navigator.pop();  // the profile screen's wait dialog
  }

  // The mobile number sent along is the new one this dialog was opened with, not the stored one.
  void verify() {
    context().read<OtpAuthenticationBloc>().add(VerifyOtpForProfileUpdate{code_.text(), view().mobile});
    UIHelper::showLoaderDialog(context());
    waiting_ = true;
  }

  // The flag makes a second call harmless: without it, an answer arriving with no wait dialog up
  // would pop the OTP dialog itself.
  void closeWaitDialog(BuildContext& context) {
    if (!waiting_) return;
    waiting_ = false;
    Navigator::of(context).pop();
  }

  void onOtpState(BuildContext& context, const OtpAuthenticationState& state) {
    if (std::holds_alternative<OTPAuthenticated>(state)) {
      // The wait dialog stays until the update's outcome, which the profile screen settles.
      context.read<UpdateProfileBloc>().add(UpdateProfileData{view().name, view().mobile, view().district});
    } else if (std::holds_alternative<InvalidOtp>(state)) {
      closeWaitDialog(context);
      UIHelper::showMessage(context, "Invalid OTP");
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
      // Matches the error's wording in whatever case: "Invalid OTP entered" becomes "invalid otp
      // entered" and is found at position 0. Such an error goes back to the bloc as OTPInvalid,
      // and the early return leaves the wait dialog up for the state that follows. Other errors
      // close it and show their own text.
      if (lowerCase(error->message).find("invalid otp") != std::string::npos) {
        context.read<OtpAuthenticationBloc>().add(OTPInvalid{});
        return;
      }
      closeWaitDialog(context);
      UIHelper::showMessage(context, error->message);
    }
  }

  TextEditingController code_;
  // Whether this dialog's own wait dialog is up; the one from the profile screen is not counted
  // here.
  bool waiting_ = false;
};

}  // namespace

std::unique_ptr<StateBase> ProfileUpdateOtpVerificationDialog::createState() const {
  return std::make_unique<OtpDialogState>();
}

}  // namespace app
