#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/end_test_attempt/end_test_attempt_event.h"
#include "app/blocs/end_test_attempt/end_test_attempt_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The end of an attempt, one for the whole run: it asks the back-end to record a submitted
// attempt, or builds the record of a practice test on the device.
class EndTestAttemptBloc : public engine::Bloc<EndTestAttemptEvent, EndTestAttemptState> {
 public:
  explicit EndTestAttemptBloc(NetworkHelper networkHelper);

 private:
  NetworkHelper networkHelper_;
};

// The record of a practice test's attempt, as the back-end would have kept it.
models::TestAttempt localTestAttempt(const LoadTestMakerEndTestAttempt& event);

}  // namespace app

ENGINE_BLOC_EXTERN(app::EndTestAttemptEvent, app::EndTestAttemptState);
ENGINE_BLOC_PROVIDER_EXTERN(app::EndTestAttemptBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::EndTestAttemptBloc);
