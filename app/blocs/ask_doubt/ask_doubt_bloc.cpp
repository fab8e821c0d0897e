/*
 * Sends a photo's address to the doubt service and turns the answer into a state: loading first,
 * then matches, no matches or an error with its text. The question is moved into the loaded state,
 * which then owns it.
 */
#include "app/blocs/ask_doubt/ask_doubt_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

AskDoubtBloc::AskDoubtBloc(NetworkHelper network) : Bloc(AskDoubtInitial{}), network_(std::move(network)) {
  on<LoadApi>([this](LoadApi event, Emitter<AskDoubtState>& emit) { return _loadAnswersList(std::move(event), emit); });
}

Future<void> AskDoubtBloc::_loadAnswersList(LoadApi event, Emitter<AskDoubtState>& emit) {
  emit(AskDoubtLoading{});
  try {
    // The doubled braces make an object with one member, {"image_url": "..."}.
    models::Json body = {{"image_url", event.imageUrl}};
    auto question = co_await network_.postDoubt(std::move(body));
    // A lost service fails above: only a real answer without matches is the no-match page.
    if (!question.matchedQuestions || question.matchedQuestions->empty())
      emit(AskDoubtNoData{});
    else
      emit(AskDoubtLoaded{std::move(question)});
  } catch (...) {
    // current_exception() is set only inside the catch block, so the text must be made here.
    emit(AskDoubtError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::AskDoubtEvent, app::AskDoubtState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::AskDoubtBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::AskDoubtBloc);
