#pragma once

#include <vector>

#include "app/blocs/is_attempted/is_attempted_event.h"
#include "app/blocs/is_attempted/is_attempted_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Whether each question of the running attempt was answered, for the rule that a question must
// be answered before moving on.
class IsAttemptedBloc : public engine::Bloc<IsAttemptedEvent, IsAttemptedState> {
 public:
  IsAttemptedBloc();

 private:
  std::vector<bool> flags_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::IsAttemptedEvent, app::IsAttemptedState);
ENGINE_BLOC_PROVIDER_EXTERN(app::IsAttemptedBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::IsAttemptedBloc);
