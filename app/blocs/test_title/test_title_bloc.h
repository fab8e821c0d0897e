#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/test_title/test_title_event.h"
#include "app/blocs/test_title/test_title_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide tests of a series and subject, shared by the series screens and the result
// dialog. The last list stays until the next load.
class TestTitleBloc : public engine::Bloc<TestTitleEvent, TestTitleState> {
 public:
  explicit TestTitleBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestTitleEvent, app::TestTitleState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestTitleBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestTitleBloc);
