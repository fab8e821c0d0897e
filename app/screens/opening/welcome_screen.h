#pragma once

#include "engine/views/view.h"

namespace app {

// The first screen of a signed-out student, as StyleHelper chooses it for the edition: the styled
// opening of this edition, the common opening for every edition whose own screen this build
// does not carry.
engine::ViewRef customWelcomeScreen();

// Where "Login" and "Sign Up" of the styled openings lead, and where a session signed out from
// another device ends: the common opening screen.
engine::ViewRef openingScreen();

}  // namespace app
