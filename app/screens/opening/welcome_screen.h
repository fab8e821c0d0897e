#pragma once

#include "engine/views/view.h"

namespace app {

// The first screen of a signed-out student, as StyleHelper chooses it for the edition: a styled
// opening, welcome or onboarding of its own, else the common opening.
engine::ViewRef customWelcomeScreen();

// Where "Login" and "Sign Up" of the styled openings lead, and where a session signed out from
// another device ends: the common opening screen.
engine::ViewRef openingScreen();

}  // namespace app
