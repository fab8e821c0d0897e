#pragma once

#include <string>
#include <vector>

namespace app {

// The state picker's entries of the sign-up and order forms, each shown as it is sent. The first,
// "State", is the placeholder that nothing has been picked.
const std::vector<std::string>& registrationStates();
inline constexpr const char* statePlaceholder = "State";

}  // namespace app
