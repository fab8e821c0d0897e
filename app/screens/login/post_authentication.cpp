/*
 * Chooses the screen after a sign-in: the disclaimer or Home for a finished account, one of two
 * registration forms for an unfinished one, both picked by the edition's index.
 */
#include "app/screens/login/post_authentication.h"

#include <array>

#include "app/api/network_helper.h"
#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/screens/home/home.h"
#include "app/screens/login/ostravelle_login_disclaimer_screen.h"
#include "app/screens/signup/norvalest_otp_sign_up_registration.h"
#include "app/screens/signup/otp_sign_up.h"

using namespace engine;

namespace app {

namespace {

int edition() { return flavorIndex(FlavorConfig::instance().flavor); }

}  // namespace

Future<ViewRef> handlePostAuthenticationFlow() {
  co_await DefaultConfig::handleMyCourses();
  try {
    co_await NetworkHelper().getAppSettings();
  } catch (const std::exception& e) {
    dLog(std::string("Post sign-in settings load failed => ") + e.what());
  }
  if (edition() == flavorIndex(Flavors::ostravelle)) co_return ViewRef(OstravelleLoginDisclaimerScreen());
  co_return ViewRef(Home());
}

ViewRef getOTPRegistrationScreen(const std::string& emailOrPhone) {
  static constexpr std::array<int, 5> extendedForm = {25, 145, 164, 179, 268};
  // Index 145 is in the list and gets NorvalestOtpSignUpRegistration; 146 is not and gets
  // OtpSignUp.
  if (std::find(extendedForm.begin(), extendedForm.end(), edition()) != extendedForm.end()) return NorvalestOtpSignUpRegistration(emailOrPhone);
  return OtpSignUp(emailOrPhone);
}

Future<void> openPostAuthenticationScreen(NavigatorState* navigator) {
  ViewRef next = co_await handlePostAuthenticationFlow();
  // Runs after the refresh, so the sign-in screens stay up until the new screen is ready to
  // replace the whole stack.
  moveTo(navigator->context(), std::move(next), {.clearRoute = true});
}

}  // namespace app
