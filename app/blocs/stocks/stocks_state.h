/*
 * States for two areas in one variant: search has loading and error, the recently viewed list has
 * loading, loaded, no data and error. A variant holds one alternative at a time, so a search state
 * replaces a loaded recent list and the other way round.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/stocks/stock_company_data.h"

namespace app {

struct StocksSearchResultsLoading {
  bool operator==(const StocksSearchResultsLoading&) const = default;
};
struct StocksSearchError {
  std::string message;
  bool operator==(const StocksSearchError&) const = default;
};
struct RecentlyViewedStocksLoading {
  bool operator==(const RecentlyViewedStocksLoading&) const = default;
};
struct RecentlyViewedStocksLoaded {
  std::vector<models::StockCompanyData> stocks;
  bool operator==(const RecentlyViewedStocksLoaded&) const = default;
};
struct RecentlyViewedStocksNoData {
  bool operator==(const RecentlyViewedStocksNoData&) const = default;
};
// Also the answer to a removal request, not only to a failed load.
struct RecentlyViewedStocksError {
  std::string message;
  bool operator==(const RecentlyViewedStocksError&) const = default;
};

using StocksState = std::variant<StocksSearchResultsLoading, StocksSearchError, RecentlyViewedStocksLoading,
                                 RecentlyViewedStocksLoaded, RecentlyViewedStocksNoData, RecentlyViewedStocksError>;

}  // namespace app
