#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/test_result/test_result_event.h"
#include "app/blocs/test_result/test_result_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide analysis document of a test's result (distribution, rank predictor, comparison).
class TestResultBloc : public engine::Bloc<TestResultEvent, TestResultState> {
 public:
  explicit TestResultBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestResultEvent, app::TestResultState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestResultBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestResultBloc);
