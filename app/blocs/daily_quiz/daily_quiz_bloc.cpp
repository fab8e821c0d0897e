/*
 * Serves quiz titles, quiz questions and quiz ranks through one state. Each handler emits its own
 * loading state, waits for the network and finishes with a result or an error of its own kind.
 * Because the state is shared, a load of one kind replaces what another kind last showed.
 */
#include "app/blocs/daily_quiz/daily_quiz_bloc.h"

#include <nlohmann/json.hpp>

#include "app/helpers/error_text.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

DailyQuizBloc::DailyQuizBloc(NetworkHelper network) : Bloc(QuizTitleInitial{}), network_(std::move(network)) {
  on<LoadQuizTitles>([this](LoadQuizTitles event, Emitter<DailyQuizState>& emit) { return _loadQuizTitles(std::move(event), emit); });
  on<LoadQuizQuestions>(
      [this](LoadQuizQuestions event, Emitter<DailyQuizState>& emit) { return _loadQuizQuestions(std::move(event), emit); });
  on<LoadQuizRank>([this](LoadQuizRank event, Emitter<DailyQuizState>& emit) { return _loadQuizRank(std::move(event), emit); });
}

Future<void> DailyQuizBloc::_loadQuizTitles(LoadQuizTitles event, Emitter<DailyQuizState>& emit) {
  emit(QuizTitlesLoading{});
  try {
    // The id is fetched anew for each load, so the request carries the user stored at that moment.
    const std::string userId = co_await storage::LocalRepo().getUserId();
    Json query{{"start", event.start}, {"userid", userId}, {"uniqueexam", event.uniqueexam}};
    auto quizzes = co_await network_.getQuizTitles(std::move(query));
    if (quizzes.empty())
      emit(NoQuizTitles{});
    else
      emit(QuizTitlesLoaded{std::move(quizzes)});
  } catch (...) {
    emit(DailyQuizError{errorText(std::current_exception())});
  }
}

Future<void> DailyQuizBloc::_loadQuizQuestions(LoadQuizQuestions event, Emitter<DailyQuizState>& emit) {
  emit(QuizQuestionsLoading{});
  try {
    // The quiz id is read here, before the quiz itself is moved into the loaded state below.
    Json query{{"start", event.start}, {"quizid", event.quiz.id}};
    auto questions = co_await network_.getQuizQuestions(std::move(query));
    // The title and quiz from the event travel on with the questions, so a listener has them
    // without looking up the quiz again. An empty reply drops them.
    if (questions.empty())
      emit(QuizQuestionsNoData{});
    else
      emit(QuizQuestionsLoaded{std::move(questions), std::move(event.title), std::move(event.quiz)});
  } catch (...) {
    emit(QuizQuestionsError{errorText(std::current_exception())});
  }
}

// The marks go out as the strings the event brought; nothing here parses them or checks them
// against the maximum.
Future<void> DailyQuizBloc::_loadQuizRank(LoadQuizRank event, Emitter<DailyQuizState>& emit) {
  emit(QuizRankLoading{});
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    Json query{{"user_id", userId}, {"quiz_id", event.quizId}, {"marks", event.marks}, {"max_marks", event.maxMarks}};
    auto rank = co_await network_.getQuizRank(std::move(query));
    // A rank is a single value, so unlike the two lists it has no no-data state.
    emit(QuizRankLoaded{rank});
  } catch (...) {
    emit(QuizRankError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::DailyQuizEvent, app::DailyQuizState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::DailyQuizBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::DailyQuizBloc);
