#pragma once

#include <string>

namespace app {

// The looks of the home dashboard (83 of them, positions 0 … 82). Views that differ by look choose
// by position; only this edition's look has a name of its own here.
enum class Themes : int {
  themeTessivar = 21,
};

inline constexpr int themeCount = 83;

constexpr int themeIndex(Themes theme) { return static_cast<int>(theme); }
// Throws std::out_of_range outside 0 … 82.
Themes themeAt(int index);
// "Themes.themeTessivar"; looks without a name of their own read "Themes.theme<position>".
std::string toString(Themes theme);

}  // namespace app
