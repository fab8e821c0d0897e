#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/test_terms/test_terms_event.h"
#include "app/blocs/test_terms/test_terms_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide instructions of the test being started; the last answer stays until the next load.
class TestTermsBloc : public engine::Bloc<TestTermsEvent, TestTermsState> {
 public:
  explicit TestTermsBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TestTermsEvent, app::TestTermsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TestTermsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TestTermsBloc);
