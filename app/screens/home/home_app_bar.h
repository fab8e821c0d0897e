#pragma once

#include "engine/views/view.h"

namespace app {

// The home shell's top bar: the drawer button, the edition's toolbar logo in the middle and, on
// the right, the cart (off in this edition), search and notification buttons, each followed by
// a 10-wide gap.
engine::ViewRef homeAppBar();

}  // namespace app
