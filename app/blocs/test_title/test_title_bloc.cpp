/*
 * Loads the tests of a series and subject for the stored student and joins them with the test
 * settings kept on the device. The two local reads come before the request, and a failure in any
 * of the three ends in the error state.
 */
#include "app/blocs/test_title/test_title_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

TestTitleBloc::TestTitleBloc(NetworkHelper network) : Bloc(TestTitleInitial{}), network_(std::move(network)) {
  on<LoadTestTitle>([this](LoadTestTitle event, Emitter<TestTitleState>& emit) -> Future<void> {
    emit(TestTitleLoading{});
    try {
      storage::LocalRepo repo;
      auto configuration = co_await repo.getConfiguration();
      const std::string userId = co_await repo.getUserId();
      // The student's id comes from storage, so the sender of the event need not know it.
      models::Json queries{{"start", event.start},
                           {"testseriesid", event.testSeriesId},
                           {"userid", userId},
                           {"subject_id", event.subjectId}};
      auto response = co_await network_.getTestSeries(std::move(queries));
      // A missing configuration does not stop the load: the tests are still shown and the settings
      // stay empty.
      std::optional<TestRemoteConfig> testConfig;
      if (configuration) testConfig = configuration->testRemoteConfig;
      emit(TestTitleLoaded{std::move(response), std::move(testConfig)});
    } catch (...) {
      emit(TestTitleError{errorText(std::current_exception())});
    }
  }, engine::EventTransformer::sequential);  // one load after another, as they arrive
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestTitleEvent, app::TestTitleState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestTitleBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestTitleBloc);
