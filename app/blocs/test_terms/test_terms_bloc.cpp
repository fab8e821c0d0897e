/*
 * Fetches the instructions of a test and reports them as loading, loaded, absent or failed. Loads
 * run one after another, so the states of two tests do not mix.
 */
#include "app/blocs/test_terms/test_terms_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"

namespace app {

using engine::Emitter;
using engine::Future;

TestTermsBloc::TestTermsBloc(NetworkHelper network) : Bloc(TestTermsInitial{}), network_(std::move(network)) {
  on<LoadTestTerms>([this](LoadTestTerms event, Emitter<TestTermsState>& emit) -> Future<void> {
    emit(TestTermsLoading{});
    try {
      models::Json queries{{"testtitleid", event.testId}};
      auto reply = co_await network_.getTestTerms(std::move(queries));
      // The address alone decides: a blank termsUrl gives the no-data state, whatever else the
      // reply holds.
      if (isBlank(reply.data.termsUrl))
        emit(TestTermsNoData{});
      else
        emit(TestTermsLoaded{std::move(reply.data)});
    } catch (...) {
      emit(TestTermsError{errorText(std::current_exception())});
    }
  }, engine::EventTransformer::sequential);
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TestTermsEvent, app::TestTermsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestTermsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestTermsBloc);
