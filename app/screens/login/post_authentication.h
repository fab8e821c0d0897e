#pragma once

#include <string>

#include "engine/core/future.h"
#include "engine/nav/navigator.h"
#include "engine/views/view.h"

namespace app {

// Where every sign-in leads (a verified code, a completed sign-up, a guest sign-in): refreshes
// the student's courses and the app settings, then hands back `Home`, or the sign-in disclaimer
// of the one edition that has one. A failed refresh is only logged: it never blocks the way in.
engine::Future<engine::ViewRef> handlePostAuthenticationFlow();

// The registration form of an account whose profile is still incomplete, made with the phone
// number or e-mail the student signed in with.
engine::ViewRef getOTPRegistrationScreen(const std::string& emailOrPhone);

// Runs handlePostAuthenticationFlow and makes its screen the only route of `navigator` (the
// app's, which outlives the sign-in screens).
engine::Future<void> openPostAuthenticationScreen(engine::NavigatorState* navigator);

}  // namespace app
