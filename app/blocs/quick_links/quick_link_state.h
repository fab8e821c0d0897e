/*
 * The stages of a quick link load: initial, loading, then one of loaded, no data or error.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/home/quick_link_data.h"

namespace app {

struct QuickLinkInitial {
  bool operator==(const QuickLinkInitial&) const = default;
};
struct QuickLinkLoading {
  bool operator==(const QuickLinkLoading&) const = default;
};
// The bloc emits this with at least one link; an empty reply becomes QuickLinkNoData.
struct QuickLinkLoaded {
  std::vector<QuickLinkData> list;  // in the reply's order
  bool operator==(const QuickLinkLoaded&) const = default;
};
struct QuickLinkNoData {
  bool operator==(const QuickLinkNoData&) const = default;
};
struct QuickLinkError {
  std::string message;
  bool operator==(const QuickLinkError&) const = default;
};

using QuickLinkState = std::variant<QuickLinkInitial, QuickLinkLoading, QuickLinkLoaded, QuickLinkNoData, QuickLinkError>;

}  // namespace app
