/*
 * Shows the quiz lists in tabs and takes a tapped quiz through to its questions page. The outer
 * state reads the stored exams first and builds the tabs only once that read has ended, well or
 * badly. Each tab then asks the shared DailyQuizBloc for its titles, and a tap sends a second
 * request for the questions through the same bloc. Because the tabs hear the same states, the
 * builder filters by kind of state and the listener by a flag set on tap.
 */
#include "app/screens/quiz/daily_quiz.h"

#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/quiz/daily_quiz_card.h"
#include "app/screens/quiz/quiz_questions_page.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

class DailyQuizViewState final : public State<DailyQuiz> {
 public:
  void initState() override {
    // An unreadable stored list counts as none: the quizzes of every exam still show.
    storage::LocalRepo().geQuizUniqueExams().then(
        guarded([this](std::vector<models::DailyQuizData> read) { setState([&] { exams_ = std::move(read); }); }),
        guarded([this](std::exception_ptr) { setState([&] { exams_.emplace(); }); }));
  }

  ViewRef build(BuildContext&) override {
    // No value means the read is still running; an empty list means it ended without exams, and
    // the page then shows just the "Latest" tab.
    if (!exams_) return CustomScaffold({.body = Loading(), .showAppBar = false});
    TabLayoutTabs tabs{{"Latest", std::make_shared<QuizTabTitles>("")}};
    for (const auto& exam : *exams_) tabs.emplace_back(exam.exam, std::make_shared<QuizTabTitles>(exam.exam));
    auto layout = TabLayout({.title = "Quiz", .tabs = std::move(tabs), .initialIndex = 0, .useNestedScroll = true});
    // The exam count is part of the key, so a layout with another number of tabs gets fresh state
    // and no stale tab index. Three stored exams give "daily-quiz-tabs-3" and four tabs.
    layout.key = ValueKey<std::string>("daily-quiz-tabs-" + std::to_string(exams_->size()));
    return CustomScaffold({.body = std::move(layout), .showAppBar = false});
  }

 private:
  std::optional<std::vector<models::DailyQuizData>> exams_;
};

// Picks the states that the list is drawn from. Without this filter, the states of a question
// request would rebuild the list and replace it with the fallback view.
bool isTitlesState(const DailyQuizState& state) {
  return std::holds_alternative<NoQuizTitles>(state) || std::holds_alternative<QuizTitlesLoaded>(state) ||
         std::holds_alternative<DailyQuizError>(state) || std::holds_alternative<QuizTitlesLoading>(state);
}

class QuizTabTitlesState final : public State<QuizTabTitles> {
 public:
  void initState() override {
    // Sent after the first frame, when the BlocConsumer from build is in place to hear the answer.
    addPostFrameCallback([this] { context().read<DailyQuizBloc>().add(LoadQuizTitles{"-1", view().exam}); });
  }

  // A loader still open when the tab goes away would have nothing left to close it.
  void dispose() override { closeLoader(); }

  ViewRef build(BuildContext&) override {
    return BlocConsumer<DailyQuizBloc>(
        {.listener = [this](BuildContext& context, const DailyQuizState& state) { onState(context, state); },
         .builder = [this](BuildContext&, const DailyQuizState& state) { return list(state); },
         .buildWhen = [](const DailyQuizState&, const DailyQuizState& next) { return isTitlesState(next); }});
  }

 private:
  ViewRef list(const DailyQuizState& state) {
    if (std::holds_alternative<NoQuizTitles>(state)) return NoData({.message = "No Quizes"});
    if (const auto* error = std::get_if<DailyQuizError>(&state)) return Center({.child = Text(error->message)});
    if (std::holds_alternative<QuizTitlesLoading>(state)) return Loading();
    const auto* loaded = std::get_if<QuizTitlesLoaded>(&state);
    // A state that is not about titles ends here too, for example one the bloc already held at the
    // first build.
    if (!loaded) return Offline();
    auto quizzes = loaded->quizzes;
    const int count = static_cast<int>(quizzes.size());
    // The rows are built later, as they scroll into view, so the closure owns its list of quizzes
    // and does not point into the bloc's state.
    return ListView::builder(count, [this, quizzes = std::move(quizzes)](BuildContext&, int index) -> ViewRef {
      return std::make_shared<DailyQuizCard>(quizzes[static_cast<std::size_t>(index)],
                                             guarded([this](BuildContext&, const models::QuizTitlesData& quiz) { attempt(quiz); }));
    });
  }

  void attempt(const models::QuizTitlesData& quiz) {
    // Set before the event is added, so that the first state of the answer already finds this tab
    // waiting.
    waiting_ = true;
    context().read<DailyQuizBloc>().add(LoadQuizQuestions{"-1", quiz.exam, quiz});
  }

  // Only the tab whose card was tapped answers the questions' states: every tab of the page, and
  // the current-affairs list, follow the same bloc.
  void onState(BuildContext& context, const DailyQuizState& state) {
    if (!waiting_) return;
    if (std::holds_alternative<QuizQuestionsLoading>(state)) {
      // A repeated loading state must not stack a second dialog, because only one route is
      // remembered for closing.
      if (!loader_) loader_ = UIHelper::showLoaderDialog(context);
      return;
    }
    if (std::holds_alternative<QuizQuestionsNoData>(state)) {
      finishWaiting();
      UIHelper::showMessage(context, "No data is available in this quiz !");
    } else if (std::holds_alternative<QuizQuestionsError>(state)) {
      finishWaiting();
      UIHelper::showMessage(context, "Unexpected error occurred while loading the quiz ! ");
    } else if (const auto* loaded = std::get_if<QuizQuestionsLoaded>(&state)) {
      // The loader is closed before the questions page is pushed, so it does not stay in the stack
      // beneath the new page.
      finishWaiting();
      moveTo(context, std::make_shared<QuizQuestionsPage>(loaded->questions, loaded->title, loaded->quiz, false, loaded->quiz.id));
    }
  }

  void finishWaiting() {
    waiting_ = false;
    closeLoader();
  }

  void closeLoader() {
    // The field is emptied before the route is closed, so a second call, such as dispose after
    // finishWaiting, does nothing.
    if (auto loader = std::exchange(loader_, nullptr)) UIHelper::closeRoute(*loader);
  }

  bool waiting_ = false;
  RouteRef loader_;
};

}  // namespace

std::unique_ptr<StateBase> DailyQuiz::createState() const { return std::make_unique<DailyQuizViewState>(); }
std::unique_ptr<StateBase> QuizTabTitles::createState() const { return std::make_unique<QuizTabTitlesState>(); }

}  // namespace app
