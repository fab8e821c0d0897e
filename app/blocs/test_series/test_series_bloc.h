#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/test_series/test_series_event.h"
#include "app/blocs/test_series/test_series_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Every catalogue list, the subjects of a series, one series by id, the series of a test pass
// and the quiz series page by page. All handlers run concurrently; only the quiz pages are
// guarded, so at most one further page is in flight.
class TestSeriesBloc : public engine::Bloc<TestSeriesEvent, TestSeriesState> {
 public:
  explicit TestSeriesBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadAllQuizSeries(engine::Emitter<TestSeriesState>& emit);
  engine::Future<void> _loadMoreQuizSeries(engine::Emitter<TestSeriesState>& emit);
  engine::Future<void> _loadTestpassTests(LoadTestPassTests event, engine::Emitter<TestSeriesState>& emit);

  NetworkHelper network_;
  TestSeriesList seriesList;
  int start = 0;
  bool hasMore = true;
  bool isLoadingMore = false;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestSeriesEvent, app::TestSeriesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestSeriesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestSeriesBloc);
