/*
 * Plain layout values in doubles that start at zero and compare member by member, exactly and
 * without tolerance.
 */
#pragma once

#include <algorithm>

namespace engine {

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Offset {
  double dx = 0;
  double dy = 0;
  bool operator==(const Offset&) const = default;
  Offset operator+(Offset o) const { return {dx + o.dx, dy + o.dy}; }
  Offset operator-(Offset o) const { return {dx - o.dx, dy - o.dy}; }
};

struct EdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;

  static EdgeInsets all(double v) { return {v, v, v, v}; }
  // Each argument is applied to both of its sides, not split between them: symmetric(8, 4) gives
  // left 8, top 4, right 8, bottom 4, so horizontal() returns 16.
  static EdgeInsets symmetric(double horizontal, double vertical) { return {horizontal, vertical, horizontal, vertical}; }
  static EdgeInsets only(double left, double top, double right, double bottom) { return {left, top, right, bottom}; }
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace engine
