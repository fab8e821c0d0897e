/*
 * Shows the result of an attempt once the rank has arrived. After the first frame the state asks
 * the shared bloc for the rank, and the builder waits on a loader until a rank or an error comes
 * back. The score needs no request: it is summed from the answers handed to the page when the
 * result card is drawn. From there the user can open the solutions, and with the list buttons
 * shown can go back or start over at the quiz list.
 */
#include "app/screens/quiz/quiz_overview.h"

#include <cstdlib>

#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/quiz/quiz_solutions.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

namespace {

// The bloc also carries titles and questions, so without this filter their states would turn a
// finished result back into a loader.
bool isRankState(const DailyQuizState& state) {
  return std::holds_alternative<QuizRankLoading>(state) || std::holds_alternative<QuizRankLoaded>(state) ||
         std::holds_alternative<QuizRankError>(state);
}

ViewRef resultRow(const std::string& label, const std::string& value) {
  return Padding({.padding = EdgeInsets::symmetric(0, 6),
                  .child = Row({.mainAxisAlignment = MainAxisAlignment::center,
                                .children = {Text(label, {.style = TextStyle{.color = Color(0xFF6C6C6C), .fontSize = 16}}),
                                             SizedBox({.width = 8}),
                                             Text(value, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}})}})});
}

class QuizOverviewState final : public State<QuizOverview> {
 public:
  // The rank is asked once per result screen: a rebuild must not ask again.
  void initState() override {
    // Waiting for the first frame means the BlocBuilder is already listening when the request goes
    // out.
    addPostFrameCallback([this] {
      const auto& page = view();
      context().read<DailyQuizBloc>().add(
          LoadQuizRank{std::to_string(page.answeredQuestions.size()), page.maxMarks, page.quizId});
    });
  }

  ViewRef build(BuildContext&) override {
    auto body = BlocBuilder<DailyQuizBloc>(
        [this](BuildContext& context, const DailyQuizState& state) -> ViewRef {
          if (const auto* loaded = std::get_if<QuizRankLoaded>(&state)) return _result(context, loaded->rank);
          if (std::holds_alternative<QuizRankError>(state)) return Offline();
          // Covers the rank's own loading state as well as whatever state the bloc still held when
          // the page opened, such as the loaded questions.
          return Loading();
        },
        {.buildWhen = [](const DailyQuizState&, const DailyQuizState& next) { return isRankState(next); }});
    return CustomScaffold({.body = body, .backgroundColor = Colors::white, .title = "Overview"});
  }

 private:
  ViewRef _result(BuildContext& context, const models::QuizRankData& rank) {
    const auto& page = view();
    Views card{Image::asset("assets/images/quiz_overview.png", {.width = 100, .height = 100}), SizedBox({.height = 16}),
               Text("You can do better", {.style = TextStyle{.fontSize = 20, .fontWeight = FontWeight::bold}}),
               SizedBox({.height = 16}), resultRow("Your Score:", QuizOverview::_getScore(page.answeredQuestions) + "/" + page.maxMarks),
               resultRow("Your Rank:", std::to_string(rank.rank) + "/" + std::to_string(rank.total))};
    // An attempt without quiz data has no setting that could hide the solutions, so they are
    // offered; otherwise the setting must be exactly "1".
    if (!page.quizData || page.quizData->showSolutions == "1") {
      card.push_back(SizedBox({.height = 16}));
      // The closure takes its own copy of the full question list, so the solutions also cover
      // questions that were skipped.
      card.push_back(PrimaryButton({.onPressed = [&context, questions = page.questions] {
                                      moveTo(context, std::make_shared<QuizSolutions>(questions));
                                    },
                                    .text = "View Solutions"}));
    }
    // The Spacer after the card takes the remaining height, which keeps the buttons, when present,
    // at the bottom of the screen.
    Views column{Container({.key = ValueKey<std::string>("quiz-result-card"),
                            .padding = EdgeInsets::all(20),
                            .margin = EdgeInsets::all(20),
                            .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(12),
                                                        .border = Border::all({.color = Color(0xFFD4D4D4), .width = 1})},
                            .child = Column({.children = std::move(card)})}),
                 Spacer(SpacerOptions{})};
    if (page.showQuizListButtons) {
      column.push_back(Padding(
          {.padding = EdgeInsets::all(20),
           .child = Row({.children = {Expanded({.child = SecondaryButton({.onPressed = [&context] { Navigator::of(context).pop(); },
                                                                           .text = "Home"})}),
                                      SizedBox({.width = 10}),
                                      Expanded({.child = PrimaryButton({.onPressed =
                                                                            [&context] {
                                                                              // The quiz list takes the place of this result, so
                                                                              // going back from it does not return here.
                                                                              moveTo(context, std::make_shared<DailyQuiz>("Daily Quiz"),
                                                                                     {.pushReplacement = true});
                                                                            },
                                                                        .text = "Take another quiz"})})}})}));
    }
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
  }
};

}  // namespace

std::unique_ptr<StateBase> QuizOverview::createState() const { return std::make_unique<QuizOverviewState>(); }

// Skipped questions are not in the list and so count for nothing, and the sum may fall below zero.
// A right answer with correct_score "4" and two wrong ones with penalties "1" and "-2" give 4 - 1
// - 2 = 1.
std::string QuizOverview::_getScore(const QuizQuestions& answeredQuestions) {
  std::int64_t score = 0;
  for (const auto& answer : answeredQuestions) {
    // A right answer is worth at least one mark, so a score of "0" or an unreadable one still adds
    // 1. The penalty is taken by size, so "1" and "-1" both subtract 1, and an unreadable one
    // subtracts nothing.
    if (answer.selectedOption == answer.answer)
      score += std::max<std::int64_t>(1, platform::tryParseInt(answer.correctScore).value_or(1));
    else
      score -= std::llabs(platform::tryParseInt(answer.negativeScore).value_or(0));
  }
  return std::to_string(score);
}

}  // namespace app
