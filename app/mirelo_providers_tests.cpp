#include "app/blocs/end_test_attempt/end_test_attempt_bloc.h"
#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/live_test_titles/live_test_titles_bloc.h"
#include "app/blocs/mock_test/mock_test_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/saved_questions/saved_questions_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/test_result/test_result_bloc.h"
#include "app/blocs/test_result_data/test_result_data_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_terms/test_terms_bloc.h"
#include "app/blocs/test_title/test_title_bloc.h"
#include "app/blocs/testpass/testpass_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/mirelo_providers_impl.h"

namespace app {

// The test series' app-wide blocs: the tests of a series and the running attempt with what its
// screens show of it.
template engine::ViewRef appWide<TestPaperBloc>(NetworkHelper);
template engine::ViewRef appWide<TestTitleBloc>(NetworkHelper);
template engine::ViewRef appWide<TestTermsBloc>(NetworkHelper);
template engine::ViewRef appWide<QuestionNumberBloc>();
template engine::ViewRef appWide<TranslationQuestionBloc>();
template engine::ViewRef appWide<IsAttemptedBloc>();
template engine::ViewRef appWide<LiveTestTitlesBloc>(NetworkHelper);
// The end of an attempt.
template engine::ViewRef appWide<EndTestAttemptBloc>(NetworkHelper);
// The result: the attempt record and the analysis document.
template engine::ViewRef appWide<TestResultDataBloc>(NetworkHelper);
template engine::ViewRef appWide<TestResultBloc>(NetworkHelper);
// The catalogue of series, test passes and saved questions.
template engine::ViewRef appWide<TestSeriesBloc>(NetworkHelper);
template engine::ViewRef appWide<MockTestBloc>();
template engine::ViewRef appWide<TestpassBloc>(NetworkHelper);
template engine::ViewRef appWide<SavedQuestionsBloc>(NetworkHelper);

}  // namespace app
