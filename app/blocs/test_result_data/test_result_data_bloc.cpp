/*
 * Looks up the current user's attempt at a test and emits its record, or a no-data state when the
 * record has no questions. Tests from the test maker take a shortcut that needs neither the user
 * id nor the network.
 */
#include "app/blocs/test_result_data/test_result_data_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

TestResultDataBloc::TestResultDataBloc(NetworkHelper network) : Bloc(TestResultDataInitial{}), network_(std::move(network)) {
  on<GetTestResultDataEvent>([this](GetTestResultDataEvent event, Emitter<TestResultDataState>& emit) -> Future<void> {
    emit(TestResultDataLoading{});
    // The loaded state emitted here is built without a record, so its receivers cannot count on
    // one.
    if (event.test.fromTestMaker) {
      emit(TestResultDataLoaded{});
      co_return;
    }
    try {
      auto reading = storage::LocalRepo().getUserId();
      const std::string userId = co_await std::move(reading);
      models::Json queries{{"user_id", userId}, {"test_id", event.testId}};
      auto data = co_await network_.getTestResult(std::move(queries));
      // Both fields must be empty to count as no data; one that is filled is enough.
      if (data.questions.empty() && data.questions2.empty())
        emit(TestResultDataNoData{});
      else
        emit(TestResultDataLoaded{std::move(data)});
    } catch (...) {
      emit(TestResultDataError{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestResultDataEvent, app::TestResultDataState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestResultDataBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestResultDataBloc);
