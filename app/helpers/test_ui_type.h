#pragma once

#include <optional>
#include <string>

namespace app {

// The page style of a test. Every style but `webview` is taken in the app (`ctet` also lets the
// typed answer take letters); `webview` tests are taken on the institute's test website.
struct TestUIType {
  enum Value { Default, ctet, kvs, gate, webview };
  Value value = Default;

  // An absent, empty or blank text gives Default; otherwise "CTET", "KVS", "GATE" and "DEFAULT"
  // in any case give their style, and every other word `webview`.
  static TestUIType fromValue(const std::optional<std::string>& text);
  // "TestUIType." and the value's name.
  std::string toString() const;
  bool operator==(const TestUIType&) const = default;
};

}  // namespace app
