/*
 * Shows the stored student's profile with the app version and the account actions, and carries out
 * logging out and disabling the account. The page waits for the back-end profile; the version line
 * and the update button load separately and take no room until their own answers arrive. Both
 * account actions go through one shared confirmation dialog. Logging out calls the session rules
 * directly, while disabling sends an event to the authentication bloc, whose answer comes back to
 * the listener around the page and leads to a logout there.
 */
#include "app/screens/setting/setting.h"

#include <algorithm>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/config/default_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/models/json.h"
#include "app/screens/profile/profile_fields.h"
#include "app/screens/profile/update_profile.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/escape_scope.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"
#include "platform/package_info/package_info.h"

using namespace engine;

namespace app {

namespace {

using ProfileSnapshot = AsyncSnapshot<std::optional<models::UserProfile>>;

// The stored student's profile from the back-end; none without a stored student or when the
// fetch fails (the page then keeps its loading view).
Future<std::optional<models::UserProfile>> _getUserData() {
  // The try block spans both awaits, so a failure in local storage and one in the network call end
  // alike, as an empty optional rather than an exception in the FutureBuilder.
  try {
    auto user = co_await storage::LocalRepo().getUserData();
    if (!user) co_return std::nullopt;
    models::Json queries = models::Json::object();
    queries["userid"] = user->userid;
    co_return co_await NetworkHelper().getUserProfile(std::move(queries));
  } catch (...) {
    co_return std::nullopt;
  }
}

// The remote switch is a negative one, so it is inverted here. Without a stored configuration the
// answer is false and the button stays hidden.
Future<bool> showsUpdateProfile() {
  auto configuration = co_await storage::LocalRepo().getConfiguration();
  co_return configuration && !isOn(configuration->basicRemoteConfig.HIDE_UPDATE_PROFILE);
}

std::string lowerCase(std::string text) {
  // The character is taken as unsigned because `std::tolower` is undefined for negative values
  // other than EOF, which a signed char holding a non-ASCII byte would give.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The two confirmations: a title, a message and two equal buttons, closed only by them.
void showConfirmDialog(BuildContext& context, const std::string& title, double titleSize, const std::string& message,
                       const std::string& confirmLabel, std::function<void(BuildContext&)> onConfirm) {
  // The builder captures by value because the strings and `onConfirm` are parameters of this
  // function and the dialog may be built after it has returned.
  ShowDialogOptions options{
      .builder = [=](BuildContext& dialogContext) -> ViewRef {
        // The dialog stays for a tap beside it; Escape answers as its Cancel.
        return EscapeScope({.onEscape = [&dialogContext] { Navigator::of(dialogContext).pop(); },
                            .child = Dialog({.backgroundColor = Colors::white,
                       .borderRadius = BorderRadius::circular(12),
                       .child = Padding({.padding = EdgeInsets::all(20),
                                         .child = Column({.mainAxisSize = MainAxisSize::min,
                                                          .children = {
                                                              Text(title, {.style = TextStyle{.fontSize = titleSize, .fontWeight = FontWeight::bold}}),
                                                              SizedBox({.height = 20}),
                                                              Text(message, {.style = TextStyle{.fontSize = 15}, .textAlign = TextAlign::center}),
                                                              SizedBox({.height = 30}),
                                                              Row({.children = {
                                                                       Expanded({.child = PrimaryButton({.onPressed = [&dialogContext] { Navigator::of(dialogContext).pop(); },
                                                                                                         .text = "Cancel"})}),
                                                                       SizedBox({.width = 10}),
                                                                       Expanded({.child = SecondaryButton({.onPressed = [&dialogContext, onConfirm] { onConfirm(dialogContext); },
                                                                                                           .text = confirmLabel})}),
                                                                   }}),
                                                          }})})})});
      },
      .barrierDismissible = false};
  // The dialog's future is ignored because the answer travels through `onConfirm`. Cancel and
  // Escape only pop the dialog, so a caller hears nothing of them.
  showDialog(context, std::move(options)).ignore();
}

// Owns the text controllers behind the profile fields and fills them from the fetched profile.
class SettingState final : public State<Setting> {
 public:
  ViewRef build(BuildContext&) override {
    ViewRef content = FutureBuilder<std::optional<models::UserProfile>>(
        {.start = [] { return _getUserData(); },
         .builder = [this](BuildContext& context, const ProfileSnapshot& snapshot) -> ViewRef {
           // There are two layers of optional: the outer is empty until the future has answered,
           // the inner when `_getUserData` found no profile. Both must be checked before the
           // double dereference below.
           if (!snapshot.data || !*snapshot.data) return Loading();
           return page(context, **snapshot.data);
         }});
    // The listener wraps the whole scaffold, so it hears the bloc even while the profile is still
    // loading.
    return BlocListener<AuthenticationBloc>(
        [](BuildContext& context, const AuthenticationState& state) {
          // Only the confirmed disabling of the account matters here; every other authentication
          // state is passed over.
          if (!std::holds_alternative<AccountDisabled>(state)) return;
          UIHelper::showMessage(context, "Your account has been deleted !");
          // The account is gone at this point, so the session is ended as well. The message is
          // shown first, while this page's context is still in use.
          context.read<AuthenticationBloc>().add(LogoutUser{&context});
        },
        CustomScaffold({.body = content, .showDrawer = false, .backgroundColor = Colors::white, .title = "Settings"}));
  }

 private:
  // Runs on each build of the loaded page and writes the profile into the controllers again. That
  // loses no input, since the fields are created as not editable.
  ViewRef page(BuildContext& context, const models::UserProfile& profile) {
    name_.setText(profile.name);
    phone_.setText(profile.phone);
    email_.setText(profile.email);
    district_.setText(profile.district);
    const std::string word = disableAndDeleteAccountText();
    return Padding(
        {.padding = EdgeInsets::all(20),
         .child = Column(
             {.children = {
                  profileField("Name", name_, TextInputType::name, false),
                  profileField("Mobile Number", phone_, TextInputType::phone, false),
                  profileField("Email Address", email_, TextInputType::emailAddress, false),
                  Spacer(),
                  FutureBuilder<platform::PackageInfo>(
                      {.start = [] { return platform::packageInfoFromPlatform(); },
                       .builder = [](BuildContext&, const AsyncSnapshot<platform::PackageInfo>& info) -> ViewRef {
                         // While the package info is pending or absent the line collapses to
                         // nothing, and the fixed gap below it remains.
                         if (!info.data) return SizedBox::shrink();
                         return Text(versionLine(info.data->version, info.data->buildNumber),
                                     {.style = TextStyle{.color = Color(0xFF757575)}});
                       }}),
                  SizedBox({.height = 40}),
                  FutureBuilder<bool>({.start = [] { return showsUpdateProfile(); },
                                       .builder = [profile](BuildContext& context, const AsyncSnapshot<bool>& shown) -> ViewRef {
                                         // Pending and "hidden" look the same, so the button can
                                         // appear late but is not shown first and then withdrawn.
                                         if (!shown.data || !*shown.data) return SizedBox::shrink();
                                         // The profile is captured by value because the tap comes
                                         // long after the builder has returned, and the snapshot
                                         // it came from may be gone by then.
                                         return PrimaryButton({.onPressed = [&context, profile] {
                                                                 moveTo(context, UpdateProfile(profile.name, profile.phone,
                                                                                               profile.district, profile.email));
                                                               },
                                                               .text = "Update Profile",
                                                               .isFullWidth = true});
                                       }}),
                  SizedBox({.height = 10}),
                  SecondaryButton({.onPressed = [&context] { _showLogoutDialog(context); }, .text = "Logout", .isFullWidth = true}),
                  SizedBox({.height = 20}),
                  Divider({.height = 1, .thickness = 1, .color = Color(0xFFE4E4E4)}),
                  SizedBox({.height = 20}),
                  GestureDetector({.onTap = [&context] { _showDisableDialog(context); },
                                   .child = Center(Text(word + " Account",
                                                        {.style = TextStyle{.color = Colors::red, .fontSize = 15, .fontWeight = FontWeight::w600},
                                                         .textAlign = TextAlign::center}))}),
              }})});
  }

  static void _showLogoutDialog(BuildContext& context) {
    // The confirm handler needs nothing from the dialog's context. The logout is a coroutine, and
    // `detach` lets it run on after the tap handler has returned.
    showConfirmDialog(context, "Confirm logout", 20, "Are you sure you want to logout?", "OK",
                      [](BuildContext&) { SessionRules::logOut(nullptr).detach(); });
  }

  static void _showDisableDialog(BuildContext& context) {
    // The word is read once, so title and question agree: "Disable" gives the title "Disable
    // Account" and the question "Are you sure you want to disable your account?".
    const std::string word = disableAndDeleteAccountText();
    // The bloc is looked up from the page's context before the dialog opens. The confirm handler
    // then uses the dialog's context for nothing but closing it.
    AuthenticationBloc* bloc = &context.read<AuthenticationBloc>();
    showConfirmDialog(context, word + " Account", 18, "Are you sure you want to " + lowerCase(word) + " your account?",
                      "Confirm", [bloc](BuildContext& dialogContext) {
                        // The dialog is popped before the event is added, so the listener's
                        // message and logout do not start with the confirmation still on top of
                        // the page.
                        Navigator::of(dialogContext).pop();
                        bloc->add(DisableAccount{});
                      });
  }

  TextEditingController phone_;
  TextEditingController name_;
  TextEditingController district_;
  TextEditingController email_;
};

}  // namespace

// The mode is asked on every call rather than stored. It changes the wording alone: the confirm
// handler sends the same `DisableAccount` event for either word.
std::string disableAndDeleteAccountText() { return DefaultConfig::inReviewMode() ? "Delete" : "Disable"; }

std::string versionLine(const std::string& version, const std::string& buildNumber) {
  // A build that carries no number shows the version alone, not an empty "()".
  if (buildNumber.empty()) return "v" + version + "  ";
  return "v" + version + " (" + buildNumber + ")  ";
}

std::unique_ptr<StateBase> Setting::createState() const { return std::make_unique<SettingState>(); }

}  // namespace app
