#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The other assessments' app-wide blocs: quizzes and the subjective test's attempt.
template engine::ViewRef appWide<DailyQuizBloc>(NetworkHelper);
template engine::ViewRef appWide<SubjectiveTestAttemptBloc>(NetworkHelper);

}  // namespace app
