/*
 * Keeps one answered flag per question and emits a copy of the whole list after each event.
 */
#include "app/blocs/is_attempted/is_attempted_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

IsAttemptedBloc::IsAttemptedBloc() : Bloc(IsQuestionAttemptedState{}) {
  on<InitiateListEvent>([this](InitiateListEvent event, Emitter<IsAttemptedState>& emit) -> Future<void> {
    // A negative count becomes 0 before the cast, which would otherwise turn -1 into a huge size.
    // Flags of an earlier attempt are all replaced.
    flags_.assign(static_cast<std::size_t>(std::max<std::int64_t>(event.questionCount, 0)), false);
    emit(IsQuestionAttemptedState{flags_});
    co_return;
  });
  on<MarkQuestionAsAttempted>([this](MarkQuestionAsAttempted event, Emitter<IsAttemptedState>& emit) -> Future<void> {
    // A number outside the attempt changes nothing.
    if (event.questionNumber >= 1 && event.questionNumber <= static_cast<std::int64_t>(flags_.size()))
      flags_[static_cast<std::size_t>(event.questionNumber - 1)] = event.attempted;
    // Emitted even when the number was out of range, with the flags unchanged.
    emit(IsQuestionAttemptedState{flags_});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::IsAttemptedEvent, app::IsAttemptedState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::IsAttemptedBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::IsAttemptedBloc);
