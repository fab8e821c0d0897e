#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/ask_doubt/ask_doubt_event.h"
#include "app/blocs/ask_doubt/ask_doubt_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the instant doubts: keeps the last photo's matches until the next photo.
// Photos sent one after the other each get their request; the last reply shows.
class AskDoubtBloc : public engine::Bloc<AskDoubtEvent, AskDoubtState> {
 public:
  explicit AskDoubtBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadAnswersList(LoadApi event, engine::Emitter<AskDoubtState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::AskDoubtEvent, app::AskDoubtState);
ENGINE_BLOC_PROVIDER_EXTERN(app::AskDoubtBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::AskDoubtBloc);
