/*
 * Decides whether a guest button shows and signs the guest in. The state first awaits the version
 * check and, when it passes, listens to the button's switch, whose value drives shown_. A tap runs
 * guestLogin, which signs in over the network, stores the user, turns on guest mode and then leads
 * to the post-sign-in screen. The switches come from Firebase unless others have been installed.
 */
#include "app/screens/login/guest_login_button.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/logging.h"
#include "app/helpers/session_rules.h"
#include "app/models/json_read.h"
#include "app/screens/login/post_authentication.h"
#include "app/screens/opening/button_styles.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

namespace {

// Built on first use and shared by the whole process; empty means the Firebase switches apply.
std::optional<GuestLoginSwitches>& installedSwitches() {
  static std::optional<GuestLoginSwitches> switches;
  return switches;
}

GuestLoginSwitches currentSwitches() {
  if (installedSwitches()) return *installedSwitches();
  return {.versionMatches = [] { return FirebaseHelper().getGuestLoginVersion(); },
          .buttonSwitch = [] { return FirebaseHelper().showGuestLoginButton(); }};
}

Future<void> guestLogin(NavigatorState* navigator) {
  try {
    storage::LocalRepo repo;
    const std::string messagingToken = co_await repo.getFirebaseToken();
    const auto& account = EditionSettings::current().reviewAccount;
    models::Json body = models::Json::object();
    body["email"] = account.email;
    body["password"] = account.password;
    body["devicetoken"] = messagingToken;
    body["mydeviceid"] = storage::Utility().getDeviceId();
    models::SignInData user = co_await NetworkHelper().userLogin(std::move(body));
    co_await repo.setUserData(user);
    // Detached, so the sign-in does not wait for the Firebase login.
    SessionRules::firebaseLogin().detach();
    co_await SessionRules::setUserLoginData(user);
    co_await repo.enableGuestMode();
    auto& config = FlavorConfig::instance();
    // Set before the next screen is made, so that it is built with guest and test mode already on.
    config.guestMode = true;
    config.testMode = true;
    co_await openPostAuthenticationScreen(navigator);
  } catch (const std::exception& e) {
    dLog(std::string("Guest login failed => ") + e.what());
  }
}

class GuestLoginButtonState final : public State<GuestLoginButton> {
 public:
  void initState() override {
    const GuestLoginSwitches switches = currentSwitches();
    lifetime_.run([this, switches] { return follow(switches); }).detach();
  }

  ViewRef build(BuildContext&) override {
    if (!shown_) return SizedBox::shrink();
    return SizedBox({.width = GuestLoginButton::width,
                     .height = GuestLoginButton::height,
                     .child = loginButton("Continue as Guest", {.onPressed = guarded([this] { onLoginButtonPressed(); })})});
  }

 private:
  // Takes the switches by value: the coroutine keeps its own copy across the await.
  Future<void> follow(GuestLoginSwitches switches) {
    bool allowed = false;
    try {
      allowed = co_await switches.versionMatches();
    } catch (const std::exception& e) {
      dLog(std::string("Guest version check failed => ") + e.what());
    }
    // A failed check counts as a mismatch: the button stays hidden and the switch is not listened
    // to.
    if (!allowed) co_return;
    subscription_ = switches.buttonSwitch().listen(guarded([this](const platform::firebase::DatabaseEvent& event) {
      const bool on = models::asText(event.snapshot.value()) == "1";
      // A repeated value causes no rebuild: "1" after "1" changes nothing, "0" after "1" hides the
      // button.
      if (on != shown_) setState([&] { shown_ = on; });
    }));
  }

  void onLoginButtonPressed() {
    // Looked up while the button is in the tree, since the sign-in clears the route that holds it.
    NavigatorState* navigator = &Navigator::of(context());
    lifetime_.run([navigator] { return guestLogin(navigator); }).detach();
  }

  bool shown_ = false;
  StreamSubscription subscription_;
  Lifetime lifetime_;
};

}  // namespace

void setGuestLoginSwitchesForTesting(std::optional<GuestLoginSwitches> switches) { installedSwitches() = std::move(switches); }

std::unique_ptr<StateBase> GuestLoginButton::createState() const { return std::make_unique<GuestLoginButtonState>(); }

}  // namespace app
