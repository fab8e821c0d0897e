#pragma once

#include "app/blocs/question_number/question_number_event.h"
#include "app/blocs/question_number/question_number_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The question the student is on in the running attempt, for the whole run; every attempt's
// opener sets it back to 1.
class QuestionNumberBloc : public engine::Bloc<QuestionNumberEvent, QuestionNumberState> {
 public:
  QuestionNumberBloc();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::QuestionNumberEvent, app::QuestionNumberState);
ENGINE_BLOC_PROVIDER_EXTERN(app::QuestionNumberBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::QuestionNumberBloc);
