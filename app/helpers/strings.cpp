/*
 * Builds short display texts, a currency prefix and a buy label, from options that may be left
 * out.
 */
#include "app/helpers/strings.h"

namespace app::Strings {

std::string rupeeSymbol(const RupeeSymbolOptions& options) {
  if (!options.currency || options.currency->empty() || *options.currency == "INR") return "₹";
  return *options.currency + " ";
}

std::string buy(const BuyOptions& options) { return "Buy" + options.suffix; }

}  // namespace app::Strings
