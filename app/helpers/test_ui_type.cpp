/*
 * Maps the style text of a test to a page style and back to a printable name.
 */
#include "app/helpers/test_ui_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "app/helpers/blank_text.h"

namespace app {

namespace {

// The names are in upper case because fromValue raises the text before comparing.
constexpr std::array<std::pair<const char*, TestUIType::Value>, 4> kInApp{
    {{"DEFAULT", TestUIType::Default}, {"CTET", TestUIType::ctet}, {"KVS", TestUIType::kvs}, {"GATE", TestUIType::gate}}};

}  // namespace

TestUIType TestUIType::fromValue(const std::optional<std::string>& text) {
  if (!text || isBlank(*text)) return {Default};
  std::string upper = *text;
  // Goes through unsigned char because toupper is undefined for negative values, which bytes
  // beyond ASCII can be in a plain char.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& [name, value] : kInApp)
    if (upper == name) return {value};
  return {webview};
}

std::string TestUIType::toString() const {
  // Indexed by the enum's value, so the names must keep the order of the enum.
  static constexpr std::array<const char*, 5> kNames{"Default", "ctet", "kvs", "gate", "webview"};
  return std::string("TestUIType.") + kNames[static_cast<std::size_t>(value)];
}

}  // namespace app
