#pragma once

#include <optional>
#include <string>

#include "app/config/style_values.h"

namespace app {

// Tab-strip looks: a tab layout takes `buttons` when its own buttons switch is on.
enum class TabBarStyle { buttons, normal };
// "TabBarStyle.buttons".
std::string toString(TabBarStyle style);

// Optional tab-layout settings; an edition sets any of them to change the strips' look.
struct TabLayoutConfig {
  std::optional<double> height;
  std::optional<bool> isScrollable;
  std::optional<Argb> backgroundColor;
  std::optional<Argb> indicatorColor;
  std::optional<Argb> selectedTabColor;
  std::optional<Argb> unselectedTabColor;
  std::optional<TextStyleValue> labelStyle;
  std::optional<TextStyleValue> unselectedLabelStyle;
  std::optional<Argb> borderColor;
  std::optional<double> borderRadius;
  std::optional<Insets> padding;

  bool operator==(const TabLayoutConfig&) const = default;
};

// The box look of one OTP digit.
struct PinTheme {
  double width = 0;
  double height = 0;
  TextStyleValue textStyle;
  std::optional<Argb> fillColor;
  std::optional<OutlineBorderValue> border;

  bool operator==(const PinTheme&) const = default;
};

// The OTP entry boxes; the verification screen uses its own look when `pinTheme` is empty.
struct OtpFieldStyle {
  std::optional<PinTheme> pinTheme;

  bool operator==(const OtpFieldStyle&) const = default;
};

}  // namespace app
