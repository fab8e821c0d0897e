/*
 * Serves the recently viewed stocks from the device's storage, ending in Loaded, NoData or Error.
 * The other two events only emit a fixed error text built by NotAvailable: search after a loading
 * state, removal at once.
 */
#include "app/blocs/stocks/stocks_bloc.h"

#include "app/helpers/error_text.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Future;
using Emit = engine::Emitter<StocksState>;

namespace {

// Used here for its text alone: the handlers build it and read what() without throwing. "Stock
// search" gives "Stock search is not available".
class NotAvailable : public std::runtime_error {
 public:
  explicit NotAvailable(const std::string& what) : std::runtime_error(what + " is not available") {}
};

}  // namespace

StocksBloc::StocksBloc(NetworkHelper network) : Bloc(StocksSearchResultsLoading{}), network_(std::move(network)) {
  on<SearchStocks>([](SearchStocks, Emit& emit) -> Future<void> {
    emit(StocksSearchResultsLoading{});
    // what() points into the temporary, which lives to the end of this statement; the state copies
    // the text into its own string before that.
    emit(StocksSearchError{NotAvailable("Stock search").what()});
    co_return;
  });
  on<LoadRecentlyViewedStocks>([](LoadRecentlyViewedStocks, Emit& emit) -> Future<void> {
    emit(RecentlyViewedStocksLoading{});
    try {
      auto stocks = co_await storage::LocalRepo().getRecentlyViewedStocks();
      if (stocks.empty())
        emit(RecentlyViewedStocksNoData{});
      else
        emit(RecentlyViewedStocksLoaded{std::move(stocks)});
    } catch (...) {
      emit(RecentlyViewedStocksError{errorText(std::current_exception())});
    }
  });
  on<DeleteFromRecentlyViewedStocks>([](DeleteFromRecentlyViewedStocks, Emit& emit) -> Future<void> {
    emit(RecentlyViewedStocksError{NotAvailable("Removing a stock").what()});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::StocksEvent, app::StocksState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::StocksBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::StocksBloc);
