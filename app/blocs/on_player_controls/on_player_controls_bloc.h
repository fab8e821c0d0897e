#pragma once

#include <variant>

#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct SeekForward {
  bool operator==(const SeekForward&) const = default;
};
struct SeekBackward {
  bool operator==(const SeekBackward&) const = default;
};
using OnPlayerControlsEvent = std::variant<SeekForward, SeekBackward>;

struct OnPlayerControlsInitial {
  bool operator==(const OnPlayerControlsInitial&) const = default;
};
struct SeekForwardState {
  bool operator==(const SeekForwardState&) const = default;
};
struct SeekBackwardState {
  bool operator==(const SeekBackwardState&) const = default;
};
using OnPlayerControlsState = std::variant<OnPlayerControlsInitial, SeekForwardState, SeekBackwardState>;

// The double taps on a player's halves. Each passes through the initial state, so two taps on
// the same side reach the listeners twice.
class OnPlayerControlsBloc : public engine::Bloc<OnPlayerControlsEvent, OnPlayerControlsState> {
 public:
  OnPlayerControlsBloc();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::OnPlayerControlsEvent, app::OnPlayerControlsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::OnPlayerControlsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::OnPlayerControlsBloc);
