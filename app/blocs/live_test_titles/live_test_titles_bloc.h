#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/live_test_titles/live_test_titles_event.h"
#include "app/blocs/live_test_titles/live_test_titles_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Live test lists: the back-end of this edition has none, so both loads end in the error state
// without a request.
class LiveTestTitlesBloc : public engine::Bloc<LiveTestTitlesEvent, LiveTestTitlesState> {
 public:
  explicit LiveTestTitlesBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::LiveTestTitlesEvent, app::LiveTestTitlesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::LiveTestTitlesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::LiveTestTitlesBloc);
