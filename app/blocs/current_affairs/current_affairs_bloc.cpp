/*
 * Loads four kinds of current-affairs lists, each through its own handler and request, into one
 * shared state. The handlers follow one pattern: build the query, wait for the list, then emit the
 * kind's loaded or no-data state through a common helper. Failures share a single error state,
 * which is why each handler adds its own kind to it.
 */
#include "app/blocs/current_affairs/current_affairs_bloc.h"

#include "app/api/network_helper_social.h"
#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using State = CurrentAffairsState;

namespace {

// The kind's loaded state, or its no-data state for an empty list.
template <class Loaded, class NoData, class List>
State listState(List list) {
  // Loaded and NoData are named by the caller, as they cannot be deduced; only the list type is. A
  // caller that pairs two kinds wrongly may still compile, so keep both arguments of the same
  // kind.
  if (list.empty()) return NoData{};
  return Loaded{std::move(list)};
}

}  // namespace

CurrentAffairsBloc::CurrentAffairsBloc(NetworkHelper network) : Bloc(CurrentAffairsInitial{}), network_(std::move(network)) {
  on<LoadCurrentAffairBytes>([this](LoadCurrentAffairBytes event, Emitter<State>& emit) { return _loadBytes(std::move(event), emit); });
  on<LoadCurrentAffairVideos>([this](LoadCurrentAffairVideos event, Emitter<State>& emit) { return _loadVideos(std::move(event), emit); });
  on<LoadCurrentAffairDailyMonthly>(
      [this](LoadCurrentAffairDailyMonthly event, Emitter<State>& emit) { return _loadDailyMonthly(std::move(event), emit); });
  on<LoadCurrentAffairQuiz>([this](LoadCurrentAffairQuiz event, Emitter<State>& emit) { return _loadQuiz(std::move(event), emit); });
}

// The language goes with the request, so the reply's items are not filtered here.
Future<void> CurrentAffairsBloc::_loadBytes(LoadCurrentAffairBytes event, Emitter<State>& emit) {
  emit(CurrentAffairsLoading{});
  try {
    models::Json query = {{"start", event.start}, {"language", event.language}};
    auto list = co_await getCurrentAffairBytes(network_, std::move(query));
    emit(listState<CaBytesLoaded, CaBytesNoData>(std::move(list)));
  } catch (...) {
    // The kind must match the handler: with another one, the wrong tab would report the failure.
    emit(CurrentAffairsError{errorText(std::current_exception()), CaKind::bytes});
  }
}

// The loading state names no kind, so a load of videos looks the same to a listener as one of
// bytes or quizzes.
Future<void> CurrentAffairsBloc::_loadVideos(LoadCurrentAffairVideos event, Emitter<State>& emit) {
  emit(CurrentAffairsLoading{});
  try {
    models::Json query = {{"start", event.start}};
    auto list = co_await getCurrentAffairVideos(network_, std::move(query));
    emit(listState<CaVideosLoaded, CaVideosNoData>(std::move(list)));
  } catch (...) {
    emit(CurrentAffairsError{errorText(std::current_exception()), CaKind::videos});
  }
}

// No loading state: whatever is current stays until the reply.
Future<void> CurrentAffairsBloc::_loadDailyMonthly(LoadCurrentAffairDailyMonthly event, Emitter<State>& emit) {
  // An empty reply or a failure still replaces the current state; only the announcement of the
  // load is left out.
  try {
    models::Json query = {{"start", event.start}};
    auto list = co_await getCurrentAffairDailyMonthly(network_, std::move(query));
    emit(listState<CaDailyMonthlyLoaded, CaDailyMonthlyNoData>(std::move(list)));
  } catch (...) {
    emit(CurrentAffairsError{errorText(std::current_exception()), CaKind::dailyMonthly});
  }
}

Future<void> CurrentAffairsBloc::_loadQuiz(LoadCurrentAffairQuiz event, Emitter<State>& emit) {
  emit(CurrentAffairsLoading{});
  try {
    storage::LocalRepo repo;
    // Read inside the try, so a failure to get the user id also ends as a quiz error and no
    // request is sent.
    std::string userId = co_await repo.getUserId();
    models::Json query = {{"start", event.start}, {"userid", std::move(userId)}, {"uniqueexam", event.exam}};
    auto list = co_await getCurrentAffairQuiz(network_, std::move(query));
    emit(listState<CaQuizLoaded, CaQuizNoData>(std::move(list)));
  } catch (...) {
    emit(CurrentAffairsError{errorText(std::current_exception()), CaKind::quiz});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::CurrentAffairsEvent, app::CurrentAffairsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CurrentAffairsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CurrentAffairsBloc);
