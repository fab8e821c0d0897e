/*
 * Loads the test series for the test maker: each event emits loading, makes one request that takes
 * nothing from the event, and ends with rows, no data or an error.
 */
#include "app/api/test_maker_requests.h"
#include "app/blocs/test_maker_home/test_maker_home_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

TestMakerHomeBloc::TestMakerHomeBloc(NetworkHelper network) : Bloc(TestMakerHomeInitial{}), network_(std::move(network)) {
  on<LoadTestSeriesEvent>([this](LoadTestSeriesEvent event, Emitter<TestMakerHomeState>& emit) {
    return _loadTestSeries(event, emit);
  });
}

Future<void> TestMakerHomeBloc::_loadTestSeries(LoadTestSeriesEvent, Emitter<TestMakerHomeState>& emit) {
  emit(TestMakerHomeLoading{});
  try {
    auto reply = co_await getTestMakerTestSeries(network_);
    if (reply.data.empty())
      emit(TestMakerHomeNoData{});
    else
      emit(TestMakerTestSeriesLoaded{std::move(reply.data)});
  } catch (...) {
    // The exception is dropped whatever its cause, so a failed connection and an unreadable reply
    // look the same to the view.
    emit(TestMakerHomeError{});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestMakerHomeEvent, app::TestMakerHomeState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestMakerHomeBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestMakerHomeBloc);
