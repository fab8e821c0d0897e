#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/blocs/omr_test/omr_test_bloc.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/blocs/subjective_test_attempt/subjective_test_attempt_bloc.h"
#include "app/blocs/test_maker_home/test_maker_home_bloc.h"
#include "app/blocs/test_maker_sections/test_maker_sections_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The other assessments' app-wide blocs: quizzes, the OMR attempt with its countdown, the
// subjective test's attempt and the test maker.
template engine::ViewRef appWide<DailyQuizBloc>(NetworkHelper);
template engine::ViewRef appWide<SubjectiveTestAttemptBloc>(NetworkHelper);
template engine::ViewRef appWide<OmrTestBloc>(NetworkHelper);
template engine::ViewRef appWide<OmrTestTimerBloc>();
template engine::ViewRef appWide<TestMakerHomeBloc>(NetworkHelper);
template engine::ViewRef appWide<TestMakerSectionsBloc>(NetworkHelper);

}  // namespace app
