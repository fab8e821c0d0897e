#pragma once

#include <string>

namespace host {

// A position as the player's clock shows it: whole seconds (rounded down), "mm:ss", or
// "h:mm:ss" from an hour on. Anything not a finite positive number shows as 00:00.
std::string clockText(double seconds);

}  // namespace host
