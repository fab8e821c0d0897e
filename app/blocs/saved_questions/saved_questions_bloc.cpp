/*
 * Turns requests about saved questions into states. A load fetches rows, converts them into
 * questions, publishes those in the app-wide FlavorConfig list and hands the raw rows to local
 * storage. Removal and refresh do no I/O and only emit a state, leaving it to the listener to
 * change or re-read its list.
 */
#include "app/blocs/saved_questions/saved_questions_bloc.h"

#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"
#include "app/helpers/error_text.h"
#include "app/helpers/test_helper.h"
#include "app/storage/local_repo.h"
#include "engine/core/event_loop.h"

namespace app {

using engine::Emitter;
using engine::Future;

SavedQuestionsBloc::SavedQuestionsBloc(NetworkHelper network) : Bloc(SavedQuestionsInitial{}), network_(std::move(network)) {
  on<LoadSavedQuestionsEvent>([this](LoadSavedQuestionsEvent, Emitter<SavedQuestionsState>& emit) {
    return _loadSaveQuestions(emit);
  });
  // Passes the question on in the state; neither the app-wide list nor storage is changed here.
  on<RemoveSavedQuestionsEvent>([](RemoveSavedQuestionsEvent event, Emitter<SavedQuestionsState>& emit) {
    emit(RemovedFromBookmarked{std::move(event.question)});
    return Future<void>::ready();
  });
  on<RefreshSavedQuestionsEvent>([](RefreshSavedQuestionsEvent, Emitter<SavedQuestionsState>& emit) {
    const auto now = engine::EventLoop::current().wallNow();
    emit(RefreshedSavedQuestionState{
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()});
    return Future<void>::ready();
  });
}

Future<void> SavedQuestionsBloc::_loadSaveQuestions(Emitter<SavedQuestionsState>& emit) {
  emit(SavedQuestionsLoading{});
  try {
    auto rows = co_await network_.getSavedQuestion();
    if (rows.empty()) {
      emit(SavedQuestionsNoData{});
      co_return;
    }
    // The rows are converted first, because the storage call below moves them away.
    auto questions = TestHelper().getQuestionDetailsList(rows, 1);
    FlavorConfig::instance().savedQuestionsList = questions;
    // The write is detached, so the loaded state does not wait for storage to finish.
    storage::LocalRepo().setSavedQuestions(std::move(rows)).detach();
    emit(SavedQuestionsLoaded{std::move(questions)});
  } catch (...) {
    emit(SavedQuestionsError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::SavedQuestionsEvent, app::SavedQuestionsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::SavedQuestionsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::SavedQuestionsBloc);
