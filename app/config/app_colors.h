#pragma once

#include "app/config/style_values.h"

namespace app {

// Fixed colours, the same in every edition. `AppColors::primaryColor` is black: it is not the
// edition's brand colour (`FlavorConfig::primaryColor`).
struct AppColors {
  static constexpr Argb bgColor = 0xFFF5F5F5;
  static constexpr Argb dashboardBgColor = 0xFFF5F5F5;
  static constexpr Argb primaryColor = argb::black;
  static constexpr Argb onSecondaryColor = argb::black;
  static constexpr Argb secondaryColor = argb::white;
  static constexpr Argb onPrimaryColor = argb::white;
  static constexpr Argb hyperLinkColor = 0xFF166BF5;
};

}  // namespace app
