#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/saved_questions/saved_questions_event.h"
#include "app/blocs/saved_questions/saved_questions_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The student's bookmarked questions: fetched, taken off one by one as they are un-saved, and
// re-read from the app-wide list when a bookmark elsewhere changed it.
class SavedQuestionsBloc : public engine::Bloc<SavedQuestionsEvent, SavedQuestionsState> {
 public:
  explicit SavedQuestionsBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadSaveQuestions(engine::Emitter<SavedQuestionsState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::SavedQuestionsEvent, app::SavedQuestionsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::SavedQuestionsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::SavedQuestionsBloc);
