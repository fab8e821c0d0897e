/*
 * Runs an attempt one question at a time and collects the answers for the result page. A tap on an
 * option goes through checkAnswer, which records the choice, locks the question and sets the marks
 * that the next build draws. Moving to another question clears those marks but keeps the recorded
 * answers. Forward and Skip share one path, which ends in finish after the last question, just as
 * Submit does. The free functions at the end hold the rules for recording an answer and for the
 * fifth option.
 */
#include "app/screens/quiz/quiz_questions_page.h"

#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/screens/quiz/quiz_overview.h"
#include "app/screens/saved_questions/saved_question_page.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kGreen = 0xFF356534;
constexpr Color kRed = 0xFF862F2F;
constexpr Color kGrey = 0xFF888888;
constexpr Color kBorderGrey = 0xFFD4D4D4;

// An empty key leaves the panel unkeyed, as for the question card; the solution passes one so that
// it can be found by name.
ViewRef panel(Key key, ViewRef child, Color colour = Colors::white) {
  return Container({.key = std::move(key),
                    .padding = EdgeInsets::all(15),
                    .decoration = BoxDecoration{.color = colour, .borderRadius = BorderRadius::circular(12),
                                                .border = Border::all({.color = kBorderGrey, .width = 1})},
                    .child = std::move(child)});
}

ViewRef label(const std::string& text) {
  return Text(text, {.style = TextStyle{.color = kGrey, .fontSize = 13, .fontWeight = FontWeight::w600}, .maxLines = 1});
}

// The option fields describe only the question on screen, whereas answeredQuestions spans the
// whole attempt. Option numbers start at 1, which leaves 0 free to mean that nothing has been
// chosen.
class QuizQuestionsPageState final : public State<QuizQuestionsPage> {
 public:
  ViewRef build(BuildContext& context) override {
    const auto& questions = view().questions;
    // The index is read without a check: the buttons keep it between 0 and the last question, so
    // the page has to be given at least one question.
    const models::QuizQuestionsData& question = questions[static_cast<std::size_t>(questionIndex)];
    Views card{Text("Question " + std::to_string(questionIndex + 1) + " / " + std::to_string(questions.size()),
                    {.key = ValueKey<std::string>("quiz-question-counter"),
                     .style = TextStyle{.color = Color(0xFF6C6C6C), .fontSize = 12, .fontWeight = FontWeight::w600},
                     .maxLines = 1}),
               SizedBox({.height = 10}),
               TestHtmlWidgetSelector({.html = question.question, .textStyle = TextStyle{.color = Color(0xFF222222)}})};
    if (!isBlank(question.questionImage))
      card.push_back(ImageBuilder({.imageUrl = question.questionImage, .fit = BoxFit::contain, .aspectRatio = 16.0 / 9.0}));
    card.push_back(SizedBox({.height = 20}));
    card.push_back(label("Choose Option:"));
    card.push_back(SizedBox({.height = 20}));
    // The first four options are drawn even when blank; only the fifth depends on its content.
    const int options = hasFifthOption(question) ? 5 : 4;
    for (int n = 1; n <= options; ++n) {
      card.push_back(_option(question, n));
      card.push_back(SizedBox({.height = 20}));
    }
    card.push_back(Align({.alignment = Alignments::centerRight, .child = _buildSkipButton(context)}));
    Views content{panel({}, Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(card)}))};
    // Set by checkAnswer and cleared by resetOptions, so the solution appears only after an answer
    // to the question on screen.
    if (showSolution) {
      content.push_back(SizedBox({.height = 20}));
      content.push_back(panel(ValueKey<std::string>("quiz-solution"), _buildQuizSolution(question), Color(0xFFF0F0F0)));
    }
    auto scroll = Container({.color = Color(0xFFFAFAFA),
                             .child = SingleChildScrollView(
                                 Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(content)}),
                                 {.padding = EdgeInsets::all(15)})});
    return CustomScaffold({.body = Column({.children = {Expanded({.child = scroll}), _buildActions(context)}}),
                           .backgroundColor = Colors::white,
                           .title = view().title});
  }

  void checkAnswer(int option, const models::QuizQuestionsData& question) {
    // The first tap is final while the question stays on screen. After leaving and returning the
    // marks are gone, and a new choice replaces the recorded one.
    if (chosenOption != 0) return;
    recordQuizAnswer(answeredQuestions, question, option);
    setState([&] {
      const auto& quiz = view().quizData;
      // The solution appears at once for an attempt without quiz data, or when the quiz has the
      // setting at "1"; otherwise only the option marks change.
      if (!quiz || quiz->showInstantSolution == "1") showSolution = true;
      chosenOption = option;
      correctOption = markableAnswer(question.answer).value_or(-1);  // an unreadable answer marks every choice wrong
    });
  }

  // Does not call setState itself, so callers run it inside theirs, together with the change of
  // index. Leaving it out of a move would show the old question's marks on the new one and block
  // its options.
  void resetOptions() {
    showSolution = false;
    chosenOption = 0;
    correctOption = 0;
  }

 private:
  ViewRef _option(const models::QuizQuestionsData& question, int n) {
    const bool chosen = chosenOption == n;
    // The status is "1" for a chosen right option, "2" for a chosen wrong one and "0" for one not
    // chosen. With option 2 chosen and 3 correct, card 2 gets "2", while card 3 gets "0" but is
    // still flagged as the correct option.
    const std::string status = chosen && correctOption == n ? "1" : chosen ? "2" : "0";
    ViewRef content;
    // The picture stands in only when the text is empty, so an option with both shows its text.
    if (question.optionText(n).empty()) {
      content = ImageBuilder({.imageUrl = question.optionImage(n), .fit = BoxFit::contain, .height = 80});
    } else {
      const Color colour = status == "1" ? kGreen : status == "2" ? kRed : kGrey;
      content = TestHtmlWidgetSelector({.html = question.optionText(n), .textStyle = TextStyle{.color = colour}});
    }
    // The question is captured by value, so the tap records the question this card was drawn for
    // even if the index has moved on.
    auto card = std::make_shared<QuizQuestionOptionCard>(content, guarded([this, n, question] { checkAnswer(n, question); }),
                                                         status, correctOption == n);
    card->key = ValueKey<std::string>("quiz-option-" + std::to_string(n));
    return card;
  }

  ViewRef _buildQuizSolution(const models::QuizQuestionsData& question) {
    Views parts{label("Solution : ")};
    // Heading, text and picture are each optional; with all of them blank, only the label is left
    // in the panel.
    for (const auto* html : {&question.solutionHeading, &question.solutionText})
      if (!isBlank(*html)) parts.push_back(TestHtmlWidgetSelector({.html = *html}));
    if (!isBlank(question.solutionImage))
      parts.push_back(ImageBuilder({.imageUrl = question.solutionImage, .fit = BoxFit::contain}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(parts)});
  }

  ViewRef _buildSkipButton(BuildContext& context) {
    // Skipping records nothing, so the question is missing from the answers unless it was answered
    // before.
    return TextButton({.key = ValueKey<std::string>("quiz-skip"),
                       .onPressed = [this, &context] { forward(context); },
                       .child = Text("Skip", {.style = TextStyle{.color = kGrey, .fontWeight = FontWeight::w600}})});
  }

  ViewRef _buildActions(BuildContext& context) {
    auto arrow = [](const char* name, const char* icon, std::function<void()> onPressed) {
      return IconButton({.key = ValueKey<std::string>(name),
                         .onPressed = std::move(onPressed),
                         .child = Icon(IconData{0, "MaterialIcons", icon}, {.size = 20, .color = Colors::black})});
    };
    return Container(
        {.padding = EdgeInsets::all(20),
         .color = Colors::white,
         .child = Row({.mainAxisAlignment = MainAxisAlignment::center,
                       .children = {arrow("quiz-back", "arrow_back",
                                          [this] {
                                            // Held at 0 on the first question, where a press still
                                            // clears the marks and makes the options tappable
                                            // again.
                                            setState([&] {
                                              resetOptions();
                                              questionIndex = std::max(0, questionIndex - 1);
                                            });
                                          }),
                                    SizedBox({.width = 5}),
                                    Expanded({.child = SecondaryButton({.onPressed =
                                                                            [this] {
                                                                              // Returns to the first question with its options
                                                                              // open again, from wherever the user is.
                                                                              setState([&] {
                                                                                resetOptions();
                                                                                questionIndex = 0;
                                                                              });
                                                                            },
                                                                        .text = "Clear"})}),
                                    SizedBox({.width = 10}),
                                    Expanded({.child = PrimaryButton({.onPressed = [this, &context] { finish(context); },
                                                                      .text = "Submit"})}),
                                    SizedBox({.width = 10}),
                                    arrow("quiz-forward", "arrow_forward", [this, &context] { forward(context); })}})});
  }

  void forward(BuildContext& context) {
    // On the last question there is nowhere to go, so the attempt ends: with 10 questions and
    // index 9, 9 + 1 >= 10 leads to finish.
    if (questionIndex + 1 >= static_cast<int>(view().questions.size())) {
      finish(context);
      return;
    }
    setState([&] {
      resetOptions();
      ++questionIndex;
    });
  }

  // The result replaces this page, so going back from it cannot reopen the attempt. The question
  // count is passed as the maximum marks, and the list buttons are shown only when the quiz was
  // not opened directly.
  void finish(BuildContext& context) {
    const auto& page = view();
    moveTo(context,
           std::make_shared<QuizOverview>(answeredQuestions, std::to_string(page.questions.size()), page.quizId, page.questions,
                                          !page.directOpen, page.quizData),
           {.pushReplacement = true});
  }

  // Zero-based, while the counter on the card shows it plus one.
  int questionIndex = 0;
  int chosenOption = 0;
  int correctOption = 0;
  bool showSolution = false;
  QuizQuestions answeredQuestions;
};

}  // namespace

std::unique_ptr<StateBase> QuizQuestionsPage::createState() const { return std::make_unique<QuizQuestionsPageState>(); }

// The practice page's option card is this card; the quiz keeps its own name for it.
ViewRef QuizQuestionOptionCard::build(BuildContext&) const {
  return std::make_shared<SavedQuestionOptionCard>(child, onTap, status, isCorrectOption);
}

// Keeps at most one answer per question id by removing an earlier one before adding the new.
// Answering questions 1 and 2 and then 1 again leaves 2 and 1, with the later choice for 1, so the
// score counts it once.
void recordQuizAnswer(QuizQuestions& answered, const models::QuizQuestionsData& question, int option) {
  std::erase_if(answered, [&](const models::QuizQuestionsData& earlier) { return earlier.id == question.id; });
  // A copy carrying the chosen option is stored, so the page's own question list stays as it was
  // given.
  answered.push_back(question.copyWith(option));
}

// Either a text or a picture is enough, and blank strings count as missing.
bool hasFifthOption(const models::QuizQuestionsData& question) {
  return !isBlank(question.option5) || !isBlank(question.optionImage5);
}

}  // namespace app
