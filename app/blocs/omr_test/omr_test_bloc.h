#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/omr_test/omr_test_event.h"
#include "app/blocs/omr_test/omr_test_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Runs one OMR attempt: starts, resumes or restarts it with the back-end, moves between
// questions, records the marked letters, counts the answers for the summary and submits.
class OmrTestBloc : public engine::Bloc<OmrTestEvent, OmrTestState> {
 public:
  explicit OmrTestBloc(NetworkHelper network);

 private:
  engine::Future<void> _startTest(StartTest event, engine::Emitter<OmrTestState>& emit);
  engine::Future<void> _reattemptTest(ReattemptTest event, engine::Emitter<OmrTestState>& emit);
  engine::Future<void> _attemptQuestion(AttemptQuestion event, engine::Emitter<OmrTestState>& emit);
  void _loadTestSummary(const ViewTestSummary& event, engine::Emitter<OmrTestState>& emit);
  engine::Future<void> _submitTest(SubmitTest event, engine::Emitter<OmrTestState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::OmrTestEvent, app::OmrTestState);
ENGINE_BLOC_PROVIDER_EXTERN(app::OmrTestBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::OmrTestBloc);
