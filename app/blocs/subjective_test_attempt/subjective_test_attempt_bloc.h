/*
 * Declares a bloc with two events but one handler method: loading needs the network helper, while
 * a reattempt is answered by a lambda in the constructor.
 */
#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_event.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the student's attempt at the subjective test on screen.
class SubjectiveTestAttemptBloc : public engine::Bloc<SubjectiveTestAttemptEvent, SubjectiveTestAttemptState> {
 public:
  explicit SubjectiveTestAttemptBloc(NetworkHelper network);

 private:
  // The event is taken by value because the coroutine reads the test id after its first
  // suspension, when a referenced event could be gone.
  engine::Future<void> _loadAttempt(LoadSubjectiveTestAttemptEvent event, engine::Emitter<SubjectiveTestAttemptState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::SubjectiveTestAttemptEvent, app::SubjectiveTestAttemptState);
ENGINE_BLOC_PROVIDER_EXTERN(app::SubjectiveTestAttemptBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::SubjectiveTestAttemptBloc);
