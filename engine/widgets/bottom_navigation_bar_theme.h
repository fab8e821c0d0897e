#pragma once

#include "engine/views/inherited_view.h"

namespace engine {

// The look of the bottom navigation bars below it that their own options leave open.
struct BottomNavigationBarThemeData {
  // How far a bar is raised over the page: 0 casts no shadow (a bar laid on a panel of its own).
  double elevation = 8;
  bool operator==(const BottomNavigationBarThemeData&) const = default;
};

class BottomNavigationBarTheme final : public InheritedData<BottomNavigationBarThemeData> {
 public:
  BottomNavigationBarTheme(BottomNavigationBarThemeData data, ViewRef child) : InheritedData(std::move(data), std::move(child)) {}
  static BottomNavigationBarThemeData of(BuildContext& context) {
    const auto* found = context.dependOn<BottomNavigationBarThemeData>();
    return found ? *found : BottomNavigationBarThemeData{};
  }
};

}  // namespace engine
