#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "app/blocs/omr_test/omr_test_timer_event.h"
#include "app/helpers/mirelo_timer.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

class OmrTestBloc;

// The clock of an OMR attempt: once a second it works out the seconds left, stores them with
// the sheet, counts the seconds of the question on screen and announces the end of the time.
class OmrTestTimerBloc : public engine::Bloc<OmrTestTimerEvent, OmrTestTimerState> {
 public:
  OmrTestTimerBloc();
  ~OmrTestTimerBloc() override;

  // Seconds per question index while the paper showed it; the paper empties it when it opens.
  std::map<std::size_t, std::int64_t> questionTime;

 private:
  engine::Future<void> _startTimer(StartTimer event, engine::Emitter<OmrTestTimerState>& emit);
  engine::Future<void> _updateTestTime(UpdateTestTime event, engine::Emitter<OmrTestTimerState>& emit);
  void _stopTimer(engine::Emitter<OmrTestTimerState>& emit);
  void cancelTimer();

  OmrTestRef test_;
  std::optional<std::int64_t> startingSeconds_;  // none when the test's time is no whole number
  OmrTestBloc* engine_ = nullptr;
  std::unique_ptr<MireloTimer> timer_, retired_;
  std::uint64_t run_ = 0;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::OmrTestTimerEvent, app::OmrTestTimerState);
ENGINE_BLOC_PROVIDER_EXTERN(app::OmrTestTimerBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::OmrTestTimerBloc);
