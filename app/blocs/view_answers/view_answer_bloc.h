#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/view_answers/view_answer_event.h"
#include "app/blocs/view_answers/view_answer_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the answer videos: keeps the last answer until the next is asked for.
class ViewAnswerBloc : public engine::Bloc<ViewAnswerEvent, ViewAnswerState> {
 public:
  explicit ViewAnswerBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadAnswersList(LoadAnswer event, engine::Emitter<ViewAnswerState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::ViewAnswerEvent, app::ViewAnswerState);
ENGINE_BLOC_PROVIDER_EXTERN(app::ViewAnswerBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::ViewAnswerBloc);
