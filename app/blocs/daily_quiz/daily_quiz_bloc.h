#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/daily_quiz/daily_quiz_event.h"
#include "app/blocs/daily_quiz/daily_quiz_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of quiz lists, quiz questions and quiz ranks: the daily-quiz tabs, the
// current-affairs quizzes and the result screen all follow its one state.
class DailyQuizBloc : public engine::Bloc<DailyQuizEvent, DailyQuizState> {
 public:
  explicit DailyQuizBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadQuizTitles(LoadQuizTitles event, engine::Emitter<DailyQuizState>& emit);
  engine::Future<void> _loadQuizQuestions(LoadQuizQuestions event, engine::Emitter<DailyQuizState>& emit);
  engine::Future<void> _loadQuizRank(LoadQuizRank event, engine::Emitter<DailyQuizState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::DailyQuizEvent, app::DailyQuizState);
ENGINE_BLOC_PROVIDER_EXTERN(app::DailyQuizBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::DailyQuizBloc);
