/*
 * Holds the current question number, starting at 1 and replaced by each update event with the
 * number exactly as given.
 */
#include "app/blocs/question_number/question_number_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

QuestionNumberBloc::QuestionNumberBloc() : Bloc(CurrentQuestionNumberState{}) {
  on<UpdateCurrentQuestionNumberEvent>(
      [](UpdateCurrentQuestionNumberEvent event, Emitter<QuestionNumberState>& emit) -> Future<void> {
        emit(CurrentQuestionNumberState{event.currQuestionNumber});
        // Nothing is awaited; this co_return makes the lambda a coroutine.
        co_return;
      });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::QuestionNumberEvent, app::QuestionNumberState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::QuestionNumberBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::QuestionNumberBloc);
