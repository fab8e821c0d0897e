/*
 * Runs the code entry screen: it collects the code, counts down to the resend offer and reacts to
 * the answers of OtpAuthenticationBloc. verify and resend send events to the bloc, and the
 * resulting states come back by two paths: the builder redraws the form when loading starts or
 * ends, while the listener passes states to onAnswer for messages and navigation. The countdown is
 * local state, driven by a one-second timer and redrawn through setState.
 */
#include "app/screens/otp/otp_authentication.h"

#include <chrono>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/login/login_styles.h"
#include "app/screens/login/post_authentication.h"
#include "app/screens/opening/button_styles.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/inputs/pin_code_field.h"
#include "app/ui/state_views.h"
#include "app/ui/style_convert.h"
#include "engine/core/timer.h"
#include "engine/nav/route.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"
#include "fmt/format.h"

using namespace engine;

namespace app {

namespace {

bool isLoading(const OtpAuthenticationState& state) { return std::holds_alternative<OtpAuthLoading>(state); }

// The edition's cells, or the screen's own look when it gives none.
PinCellLook cellLook() {
  // Without a pin theme the default PinCellLook is returned. With a theme but no border in it, the
  // cells get no outline and a radius of 0, since the radius belongs to the theme's border.
  const auto& theme = FlavorConfig::instance().otpFieldStyle.pinTheme;
  if (!theme) return {};
  PinCellLook look{.width = theme->width, .height = theme->height, .textStyle = toTextStyle(theme->textStyle),
                   .fillColor = theme->fillColor ? std::optional<Color>(Color(*theme->fillColor)) : std::nullopt,
                   .border = std::nullopt, .radius = 0};
  if (theme->border) {
    look.border = BorderSide{.color = Color(theme->border->color), .width = theme->border->width};
    look.radius = theme->border->radius;
  }
  return look;
}

TextStyle blackText(double size) { return TextStyle{.color = Colors::black, .fontSize = size}; }

class OtpScreenState final : public State<OtpAuthentication> {
 public:
  void initState() override { startTimer(); }

  // Without this, a later tick would call setState on a state that is already gone.
  void dispose() override { timer_.cancel(); }

  ViewRef build(BuildContext&) override {
    const auto& config = FlavorConfig::instance();
    Views content;
    if (config.customOtpWidget) content.push_back(config.customOtpWidget);
    // The form depends on the bloc for one thing, whether it is loading, so other state changes
    // cause no rebuild here. Countdown changes arrive through setState, which runs the outer build
    // again.
    content.push_back(BlocBuilder<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { return section(context, isLoading(state)); },
        {.buildWhen = [](const OtpAuthenticationState& before, const OtpAuthenticationState& after) {
          return isLoading(before) != isLoading(after);
        }}));
    ViewRef page = CustomScaffold({.body = SingleChildScrollView(Column({.children = std::move(content)})),
                                   .showAppBar = false,
                                   .showDrawer = false,
                                   .backgroundColor = Colors::white});
    // A tap outside the controls hides the keyboard. The listener wraps the page rather than the
    // form, because its reactions are messages and navigation and draw nothing.
    return GestureDetector({.onTap = guarded([this] { UIHelper::hideKeyboard(this->context()); }),
                            .child = BlocListener<OtpAuthenticationBloc>(
                                [this](BuildContext& context, const OtpAuthenticationState& state) { onAnswer(context, state); },
                                std::move(page))});
  }

 private:
  ViewRef section(BuildContext& context, bool loading) {
    const auto& config = FlavorConfig::instance();
    Views children;
    if (config.otpPageHeaderTitle) children.push_back(config.otpPageHeaderTitle);
    // While a request is loading, both this field and "Next" get an empty callback, so neither can
    // send a second verification.
    children.push_back(PinCodeField({.controller = &code_,
                                     .length = OtpAuthentication::codeLength,
                                     .look = cellLook(),
                                     .onSubmitted = loading ? std::function<void()>() : guarded([this] { verify(); })}));
    children.push_back(SizedBox({.height = 20}));
    children.push_back(mainLoginButtonBox(
        context, loginButton("Next", {.onPressed = loading ? std::function<void()>() : guarded([this] { verify(); })})));
    if (loading) children.push_back(Loading());
    children.push_back(SizedBox({.height = 20}));
    children.push_back(Center(Text(countdownText(remaining_), {.style = blackText(18), .textAlign = TextAlign::center})));
    if (showResend_) {
      children.push_back(SizedBox({.height = 10}));
      children.push_back(Text("Didn't receive the OTP?", {.style = blackText(18)}));
      children.push_back(Center(ElevatedButton({.onPressed = guarded([this] { resend(); }),
                                                .style = ButtonStyle{.backgroundColor = Color(0xFFE53935)},
                                                .child = Text("Resend OTP", {.style = TextStyle{.color = Colors::white}})})));
    }
    return formColumn(context, Column({.children = std::move(children)}));
  }

  // A new countdown replaces the running one.
  void startTimer() {
    remaining_ = OtpAuthentication::countdownSeconds;
    // Starting from 60, the sixtieth tick brings the count to 0 and the next one ends the timer
    // and shows the resend offer, so "00:00" stays visible for one second first.
    timer_ = Timer::periodic(std::chrono::seconds(1), [this](Timer& timer) {
      if (remaining_ > 0) {
        setState([&] {
          --remaining_;
          // Takes the offer away again on the first tick after a resend.
          showResend_ = false;
        });
      } else {
        timer.cancel();
        setState([&] { showResend_ = true; });
      }
    });
  }

  void verify() {
    const std::string& entered = code_.text();
    // An incomplete code, such as three digits, is dropped without a message or a request.
    if (entered.size() != static_cast<std::size_t>(OtpAuthentication::codeLength)) return;
    context().read<OtpAuthenticationBloc>().add(VerifyOtp{view().emailOrPhone, entered, view().isLogin});
  }

  void resend() {
    // The countdown restarts at once, without waiting for the bloc's answer. The setState around
    // it shows the full time before the first tick.
    setState([&] { startTimer(); });
    context().read<OtpAuthenticationBloc>().add(ResendOtpVia{"text", view().emailOrPhone});
  }

  // The bloc is app-wide: a screen above this one (the registration form) answers its own states.
  void onAnswer(BuildContext& context, const OtpAuthenticationState& state) {
    Route* route = ModalRoute::of(context);
    if (route && !route->isCurrent()) return;
    if (const auto* resent = std::get_if<OtpResent>(&state)) {
      UIHelper::showMessage(context, resent->message);
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
      UIHelper::showMessage(context, error->message);
    } else if (std::holds_alternative<InvalidOtp>(state)) {
      UIHelper::showMessage(context, "Invalid OTP");
    } else if (std::holds_alternative<IncompleteUser>(state)) {
      moveTo(context, getOTPRegistrationScreen(view().emailOrPhone));
    } else if (std::holds_alternative<ValidOtp>(state)) {
      // The navigator is looked up now, so the task that follows depends on neither this state nor
      // its context, which may go away when the routes are replaced.
      NavigatorState* navigator = &Navigator::of(context);
      lifetime_.run([navigator] { return openPostAuthenticationScreen(navigator); }).detach();
    }
  }

  // Lives in the state so that the typed digits survive the rebuilds made by each tick. The field
  // holds a pointer to it.
  TextEditingController code_;
  Timer timer_;
  int remaining_ = OtpAuthentication::countdownSeconds;
  bool showResend_ = false;
  Lifetime lifetime_;
};

}  // namespace

// Pads to two digits: 7 gives "00:07", and the starting value 60 gives "00:60".
std::string countdownText(int seconds) { return fmt::format("00:{:02d}", seconds); }

std::unique_ptr<StateBase> OtpAuthentication::createState() const { return std::make_unique<OtpScreenState>(); }

}  // namespace app
