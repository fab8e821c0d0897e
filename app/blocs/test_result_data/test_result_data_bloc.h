#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/test_result_data/test_result_data_event.h"
#include "app/blocs/test_result_data/test_result_data_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide attempt record of the result being opened, with its papers' addresses. The last
// state stays until the next request.
class TestResultDataBloc : public engine::Bloc<TestResultDataEvent, TestResultDataState> {
 public:
  explicit TestResultDataBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestResultDataEvent, app::TestResultDataState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestResultDataBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestResultDataBloc);
