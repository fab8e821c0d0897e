#pragma once

#include <string>
#include <variant>

namespace app {

// Load the quick links from `start`.
struct LoadQuickLink {
  std::string start;
  bool operator==(const LoadQuickLink&) const = default;
};

using QuickLinkEvent = std::variant<LoadQuickLink>;

}  // namespace app
