/*
 * Supplies the student's attempt at a subjective test in two ways. A load asks the server under
 * the stored user id; a reattempt reuses the response carried by the event. Both can reach the
 * loaded state, where the reattempt flag tells them apart.
 */
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using State = SubjectiveTestAttemptState;

SubjectiveTestAttemptBloc::SubjectiveTestAttemptBloc(NetworkHelper network)
    : Bloc(SubjectiveTestAttemptsInitial{}), network_(std::move(network)) {
  on<LoadSubjectiveTestAttemptEvent>([this](LoadSubjectiveTestAttemptEvent event, Emitter<State>& emit) {
    return _loadAttempt(std::move(event), emit);
  });
  on<ReattemptSubjectiveTestEvent>([](ReattemptSubjectiveTestEvent event, Emitter<State>& emit) -> Future<void> {
    // Loading separates two loaded states even when the same attempt is reopened twice.
    emit(SubjectiveTestAttemptLoading{});
    emit(SubjectiveTestAttemptLoaded{std::move(event.response), true});
    // Nothing is awaited here; this statement is what makes the lambda a coroutine, as its Future
    // return type needs.
    co_return;
  });
}

Future<void> SubjectiveTestAttemptBloc::_loadAttempt(LoadSubjectiveTestAttemptEvent event, Emitter<State>& emit) {
  emit(SubjectiveTestAttemptLoading{});
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    models::Json query{{"userid", userId}, {"test_id", event.testId}};
    auto reply = co_await network_.getSubjectiveTestAttempt(std::move(query));
    // A missing reply and a reply without a result both mean no attempt; the reply is tested first
    // because the second test dereferences it.
    if (!reply || !reply->result)
      emit(SubjectiveTestAttemptNoData{});
    else
      emit(SubjectiveTestAttemptLoaded{std::move(*reply), false});
  } catch (...) {
    emit(SubjectiveTestAttemptError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::SubjectiveTestAttemptEvent, app::SubjectiveTestAttemptState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::SubjectiveTestAttemptBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::SubjectiveTestAttemptBloc);
