#pragma once

#include "engine/views/view.h"

namespace app {

// The first screen of a signed-out student, as StyleHelper chooses it for the edition. The
// screens of other editions and the common opening come with the sign-in screens; until then
// they are the empty-content view.
engine::ViewRef customWelcomeScreen();

// Where "Login" and "Sign Up" of the styled openings lead: the common opening screen, which
// comes with the sign-in screens (the empty-content view until then).
engine::ViewRef openingScreen();

}  // namespace app
