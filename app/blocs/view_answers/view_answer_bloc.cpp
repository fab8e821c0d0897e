/*
 * Fetches the video answer of one matched question, emitting loading and then the answer or an
 * error text.
 */
#include "app/blocs/view_answers/view_answer_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

ViewAnswerBloc::ViewAnswerBloc(NetworkHelper network) : Bloc(ViewAnswerInitial{}), network_(std::move(network)) {
  on<LoadAnswer>([this](LoadAnswer event, Emitter<ViewAnswerState>& emit) { return _loadAnswersList(std::move(event), emit); });
}

Future<void> ViewAnswerBloc::_loadAnswersList(LoadAnswer event, Emitter<ViewAnswerState>& emit) {
  // Replaces the previous answer at once, so a failed request leaves no older answer in the state.
  emit(ViewAnswerLoading{});
  try {
    models::Json body = {{"parent_id", event.parentId}, {"question_id", event.questionId}};
    // Only an exception counts as failure here; whatever the call returns is emitted as the
    // answer.
    auto answer = co_await network_.postViewAnswer(std::move(body));
    emit(ViewAnswerLoaded{std::move(answer)});
  } catch (...) {
    emit(ViewAnswerError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::ViewAnswerEvent, app::ViewAnswerState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::ViewAnswerBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::ViewAnswerBloc);
