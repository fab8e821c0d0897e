/*
 * Fetches the analysis of one test's result and emits it, or a no-data state when there is none.
 * The stored configuration is read before the first state goes out, because the loading state
 * already carries the web-view switch taken from it. The same value goes into the no-data state.
 */
#include "app/blocs/test_result/test_result_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

TestResultBloc::TestResultBloc(NetworkHelper network) : Bloc(TestResultInitial{}), network_(std::move(network)) {
  on<LoadTestResult>([this](LoadTestResult event, Emitter<TestResultState>& emit) -> Future<void> {
    auto reading = storage::LocalRepo().getConfiguration();
    const auto configuration = co_await std::move(reading);
    // Without a stored configuration the switch counts as off, and the && keeps the empty value
    // from being read.
    const bool webview = configuration && isOn(configuration->basicRemoteConfig.WEBVIEW_IN_TEST_IOS);
    emit(TestResultLoading{webview});
    try {
      models::Json queries{{"test_id", event.testId}};
      auto result = co_await network_.getTestResultAnalysis(std::move(queries));
      if (result)
        emit(TestResultLoaded{std::move(*result)});
      else
        emit(NoTestResultDataLoaded{webview});
    } catch (...) {
      emit(TestResultError{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestResultEvent, app::TestResultState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestResultBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestResultBloc);
