#pragma once

#include "app/blocs/translation_question/translation_question_event.h"
#include "app/blocs/translation_question/translation_question_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Whether the second-language paper is offered and shown. Each attempt starts with it reset, so
// no test opens in the language or with the switch of the one before.
class TranslationQuestionBloc : public engine::Bloc<TranslationQuestionEvent, TranslationQuestionState> {
 public:
  TranslationQuestionBloc();
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::TranslationQuestionEvent, app::TranslationQuestionState);
ENGINE_BLOC_PROVIDER_EXTERN(app::TranslationQuestionBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::TranslationQuestionBloc);
