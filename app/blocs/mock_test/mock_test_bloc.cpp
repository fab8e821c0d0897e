/*
 * Answers a load with loading and then a fixed error message, both emitted before the handler
 * returns its ready future.
 */
#include "app/blocs/mock_test/mock_test_bloc.h"

namespace app {

MockTestBloc::MockTestBloc() : Bloc(MockTestInitial{}) {
  on<LoadMockTest>([](LoadMockTest, engine::Emitter<MockTestState>& emit) {
    emit(MockTestLoading{});
    emit(MockTestError{"Nothing to load"});
    return engine::Future<void>::ready();
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::MockTestEvent, app::MockTestState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::MockTestBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::MockTestBloc);
