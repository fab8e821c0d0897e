/*
 * Takes a phone number or e-mail address through two app-wide blocs to the code screen.
 * proceedToLogin checks the text and asks the authentication bloc whether the account exists;
 * onAccountAnswer turns that answer into a code request to the second bloc; onOtpAnswer opens the
 * code screen once the code is sent. The page and its bottom sheet share one controller and focus
 * node, so both show the same entry. The flag mayNavigate_ lets one sent code open one screen.
 */
#include "app/screens/login/new_login_opening.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/login/guest_login_button.h"
#include "app/screens/login/login_styles.h"
#include "app/screens/opening/button_styles.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/ui/inputs/input_field.h"
#include "engine/core/timer.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/route.h"
#include "engine/views/app_lifecycle.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Either form passes here whatever the edition allows; a new user's e-mail may still be turned
// down in onAccountAnswer.
bool isPhoneOrEmail(const std::string& text) { return FormValidator::isPhoneValid(text) || FormValidator::isEmailValid(text); }

class NewLoginOpeningState final : public State<NewLoginOpening>, public AppLifecycleObserver {
 public:
  void initState() override {
    observeAppLifecycle(context().owner());
    // Null when the bloc is not above this page; didChangeDependencies, build and proceedToLogin
    // check for that.
    authBloc_ = context().maybeRead<AuthenticationBloc>();
    otpBloc_ = context().maybeRead<OtpAuthenticationBloc>();
  }

  void didChangeDependencies() override {
    // This method can run again whenever something the page depends on changes, so the flag keeps
    // the message to one showing.
    if ((!authBloc_ || !otpBloc_) && !reportedMissingBloc_) {
      reportedMissingBloc_ = true;
      UIHelper::showMessage(context(), "Some error occurred. Please try opening the app");
    }
    hint_ = FlavorConfig::instance().enableEmailSignUp ? "Enter email or number" : "Enter mobile number";
    mayNavigate_ = true;
  }

  void didChangeAppLifecycleState(AppLifecycleState state) override {
    // Coming back from the background arms the page again for a sent code.
    if (state == AppLifecycleState::resumed && mounted()) setState([&] { mayNavigate_ = true; });
  }

  // An answer that still arrives during teardown must not open a screen.
  void dispose() override { mayNavigate_ = false; }

  ViewRef build(BuildContext& context) override {
    ViewRef page = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::center, .children = content(context)}));
    // Without the app-wide blocs the page shows but cannot lead on (the message said so).
    if (!authBloc_ || !otpBloc_) return page;
    // The blocs found in initState are passed on explicitly, so the listeners watch the very ones
    // that receive the events.
    page = BlocListener<OtpAuthenticationBloc>(
        [this](BuildContext& context, const OtpAuthenticationState& state) { onOtpAnswer(context, state); }, std::move(page),
        {.bloc = otpBloc_});
    return BlocListener<AuthenticationBloc>(
        [this](BuildContext& context, const AuthenticationState& state) { onAccountAnswer(context, state); }, std::move(page),
        {.bloc = authBloc_});
  }

 private:
  // The top view spans the window; the rest is the padded form below it.
  Views content(BuildContext& context) {
    const auto& config = FlavorConfig::instance();
    return {config.customLoginWidget ? config.customLoginWidget
                                     : ViewRef(Image::asset(AssetHelper::appLogo().path, {.width = 250, .height = 250})),
            formColumn(context, Column({.crossAxisAlignment = CrossAxisAlignment::center, .children = form(context)}))};
  }

  Views form(BuildContext& context) {
    const auto& config = FlavorConfig::instance();
    Views children;
    if (view().header)
      children.push_back(view().header);
    else if (config.loginScreenLabelWidget)
      children.push_back(config.loginScreenLabelWidget);
    else
      children.push_back(Align({.alignment = Alignments::centerLeft,
                                .child = Text("Login to continue", {.style = TextStyle{.color = Colors::black, .fontSize = 18,
                                                                                       .fontWeight = FontWeight::w600},
                                                                    .textAlign = TextAlign::left})}));
    children.push_back(entryField(Place::page));
    if (view().belowField) children.push_back(view().belowField);
    children.push_back(SizedBox({.height = 20}));
    children.push_back(mainLoginButtonBox(context, loginButton("Next", {.onPressed = guarded([this] { proceedToLogin(); })})));
    children.push_back(SizedBox({.height = 20}));
    children.push_back(GuestLoginButton());
    return children;
  }

  // The page's field and the sheet's are one entry: one controller, one focus. A tap on the
  // page's opens the sheet; Enter in the sheet's closes it and goes on as "Next" does.
  enum class Place { page, sheet };
  ViewRef entryField(Place place) {
    // Left empty for the sheet, whose field must not open a second sheet when tapped.
    std::function<void()> onTap;
    std::function<void()> onSubmitted = guarded([this] { proceedToLogin(); });
    if (place == Place::page) {
      onTap = guarded([this] { openEntrySheet(); });
    } else {
      onSubmitted = guarded([this] {
        // The sheet is closed first: onOtpAnswer ignores answers while another route covers the
        // page. The isCurrent check keeps the pop from hitting a different route.
        if (sheet_ && sheet_->isCurrent()) Navigator::of(context()).pop();
        proceedToLogin();
      });
    }
    return InputField({.controller = &phone_,
                       .hint = hint_,
                       .keyboardType = TextInputType::emailAddress,
                       .textCapitalization = TextCapitalization::none,
                       .focusNode = &focus_,
                       .onSubmitted = std::move(onSubmitted),
                       .onChanged = [this](const std::string&) { mayNavigate_ = true; },
                       .onTap = std::move(onTap),
                       .decoration = registrationDecoration(),
                       .style = formTextStyle(),
                       .cursorColor = formTextColor,
                       .maxLines = 1});
  }

  // The entry rises above the keyboard in a sheet sized to it; the field takes the focus once
  // the sheet has begun to come in.
  void openEntrySheet() {
    // A second tap while the sheet is up would otherwise stack another one on it.
    if (sheet_ && sheet_->isActive()) return;
    sheet_ = makeBottomSheetRoute({.builder = [this](BuildContext& sheet) -> ViewRef {
                                     // A keyboard 300 high makes the bottom padding 316, which
                                     // lifts the field above it.
                                     const double keyboard = MediaQuery::of(sheet).viewInsets.bottom;
                                     // The sheet's own card is see-through: this one draws the white and its corners.
                                     return Container({.padding = EdgeInsets{16, 16, 16, 16 + keyboard},
                                                       .decoration = BoxDecoration{.color = Colors::white,
                                                                                   .borderRadius = BorderRadius{.topLeft = sheetRadius,
                                                                                                                .topRight = sheetRadius}},
                                                       .child = entryField(Place::sheet)});
                                   },
                                   .isScrollControlled = true,
                                   .backgroundColor = Colors::transparent});
    Navigator::of(context()).push(sheet_).ignore();
    // Both fields use this focus node, so the request is held back 100 ms to give the sheet's
    // field time to be built.
    sheetFocus_ = Timer::oneShot(sheetFocusDelay, guarded([this] { focus_.requestFocus(); }));
  }

  void proceedToLogin() {
    // A check already under way swallows further taps, so one entry is not submitted twice.
    if (!authBloc_ || !otpBloc_ || std::holds_alternative<Authenticating>(authBloc_->state())) return;
    const std::string text = phone_.text();
    if (!isPhoneOrEmail(text)) return UIHelper::showMessage(context(), "Enter a valid email / phone number");
    // Armed again here, as an earlier sent code may have cleared the flag.
    mayNavigate_ = true;
    authBloc_->add(CheckExistingUser{text});
  }

  void onAccountAnswer(BuildContext& context, const AuthenticationState& state) {
    const std::string text = phone_.text();
    if (std::holds_alternative<NewUser>(state)) {
      // With e-mail sign-up off, an unknown e-mail address ends here with an emptied field, while
      // an unknown phone number goes on to the code request. An e-mail address that has an account
      // takes the branch below and gets its code.
      if (!FlavorConfig::instance().enableEmailSignUp && !FormValidator::isPhoneValid(text)) {
        phone_.clear();
        UIHelper::showMessage(context, "No user found for this email \nPlease enter you mobile number to Sign Up");
        return;
      }
      otpBloc_->add(RequestOtp{text});
    } else if (std::holds_alternative<UserExists>(state)) {
      // No sign-up rule applies to an existing account: phone and e-mail are both accepted.
      otpBloc_->add(RequestOtp{text});
    } else if (const auto* failed = std::get_if<AuthenticationFailed>(&state)) {
      UIHelper::showMessage(context, failed->message);
    }
  }

  // The code bloc is app-wide: only this page's own request, while it is on top, leads on.
  void onOtpAnswer(BuildContext& context, const OtpAuthenticationState& state) {
    Route* route = ModalRoute::of(context);
    // A page outside a modal route has no position to test, so there the flag alone decides.
    if (!mayNavigate_ || (route && !route->isCurrent())) return;
    if (std::holds_alternative<OtpSent>(state)) {
      // Cleared before the move, so a second OtpSent cannot stack another code screen; typing,
      // "Next" or a resume sets it again.
      mayNavigate_ = false;
      moveTo(context, OtpAuthentication(phone_.text(), false));
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
      UIHelper::showMessage(context, error->message);
    }
  }

  static constexpr double sheetRadius = 16;
  static constexpr Duration sheetFocusDelay = std::chrono::milliseconds(100);

  TextEditingController phone_;
  FocusNode focus_;
  // The sheet's route, kept after closing: its isActive and isCurrent tell whether it is still up
  // or on top.
  RouteRef sheet_;
  Timer sheetFocus_;
  AuthenticationBloc* authBloc_ = nullptr;
  OtpAuthenticationBloc* otpBloc_ = nullptr;
  // True while a sent code may open the code screen.
  bool mayNavigate_ = true;
  bool reportedMissingBloc_ = false;
  std::string hint_;
};

}  // namespace

std::unique_ptr<StateBase> NewLoginOpening::createState() const { return std::make_unique<NewLoginOpeningState>(); }

}  // namespace app
