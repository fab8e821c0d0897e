/*
 * Requests to the stocks bloc: search, load the recently viewed list, or remove from it. None
 * carries data, such as a term or a stock.
 */
#pragma once

#include <variant>

namespace app {

struct SearchStocks {
  bool operator==(const SearchStocks&) const = default;
};
struct LoadRecentlyViewedStocks {
  bool operator==(const LoadRecentlyViewedStocks&) const = default;
};
struct DeleteFromRecentlyViewedStocks {
  bool operator==(const DeleteFromRecentlyViewedStocks&) const = default;
};

using StocksEvent = std::variant<SearchStocks, LoadRecentlyViewedStocks, DeleteFromRecentlyViewedStocks>;

}  // namespace app
