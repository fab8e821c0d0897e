#pragma once

#include <string>

namespace app {

// The kinds of app the platform builds.
enum class AppType : int {
  mirelo = 0,
};

// "AppType.mirelo".
std::string toString(AppType type);

}  // namespace app
