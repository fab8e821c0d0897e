#pragma once

#include <optional>
#include <string>

namespace app::Strings {

struct RupeeSymbolOptions {
  std::optional<std::string> currency = {};
};
// "₹" for "INR", none or an empty code; any other code followed by one blank ("USD ").
std::string rupeeSymbol(const RupeeSymbolOptions& options = {});

struct BuyOptions {
  std::string suffix = {};
};
// "Buy" followed by the suffix.
std::string buy(const BuyOptions& options = {});

}  // namespace app::Strings
