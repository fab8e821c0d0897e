#pragma once

#include <string>
#include <variant>

namespace app {

// Whether a state of a bloc shared by several lists answers the request for `category`: its
// `category` is that one. States that name none (the first) answer no list.
template <class State>
bool answersCategory(const State& state, const std::string& category) {
  return std::visit(
      [&category](const auto& s) {
        if constexpr (requires { s.category == category; }) return s.category == category;
        else return false;
      },
      state);
}

}  // namespace app
