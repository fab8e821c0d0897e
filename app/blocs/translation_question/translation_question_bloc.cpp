/*
 * Keeps the state of the language switch by mapping each of three events straight to one state,
 * starting from TranslationDisabled and not looking at the state before.
 */
#include "app/blocs/translation_question/translation_question_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

TranslationQuestionBloc::TranslationQuestionBloc() : Bloc(TranslationDisabled{}) {
  on<EnableTranslation>([](EnableTranslation, Emitter<TranslationQuestionState>& emit) -> Future<void> {
    emit(TranslationEnabled{});
    co_return;
  });
  // Moves to IsTranslatedState even if no EnableTranslation came first; false means the switch
  // stays offered with the first language shown.
  on<TranslateLanguageEvent>([](TranslateLanguageEvent event, Emitter<TranslationQuestionState>& emit) -> Future<void> {
    emit(IsTranslatedState{event.isTranslated});
    co_return;
  });
  on<ResetTranslation>([](ResetTranslation, Emitter<TranslationQuestionState>& emit) -> Future<void> {
    emit(TranslationDisabled{});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::TranslationQuestionEvent, app::TranslationQuestionState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TranslationQuestionBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TranslationQuestionBloc);
