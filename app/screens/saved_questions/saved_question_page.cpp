/*
 * Runs practice over a question list shared with the screen that opened it, drawing one question
 * at a time from a position and three marking fields. A tapped option card calls checkAnswer,
 * which gets the right option's number from markableAnswer and sets the marking fields together;
 * the card colours and the solution follow from them at the next build. Moving to another question
 * clears the marking in the same step. Option numbers count from 1, which leaves 0 to mean that
 * nothing is marked, while the position in the list counts from 0.
 */
#include "app/screens/saved_questions/saved_question_page.h"

#include <charconv>

#include "app/models/json_read.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "app/ui/test_question/save_question_status_widget.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kGreen = 0xFF356534;
constexpr Color kRed = 0xFF862F2F;
constexpr Color kGrey = 0xFF888888;
constexpr Color kBorderGrey = 0xFFD4D4D4;

// True for absent, empty and whitespace-only text. A false result therefore also promises that the
// optional holds a value, which _buildQuizSolution relies on when it dereferences it.
bool isBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

class SavedQuestionPageState final : public State<SavedQuestionPage> {
 public:
  // The start position is not checked here, because build brings it into range before using it.
  void initState() override { index = view().startIndex; }

  ViewRef build(BuildContext& context) override {
    const auto& questions = *view().questions;
    // This return also guards the clamp below: with no questions its upper bound would be -1,
    // under the lower bound of 0, which std::clamp does not allow.
    if (questions.empty()) return CustomScaffold({.body = SizedBox::shrink(), .backgroundColor = Colors::white});
    // The list screen can take questions out of the shared list while this page exists, so the
    // position is corrected at each build. With 3 questions left, an index of 5 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(questions.size()) - 1);
    const models::QuestionDetails& question = questions[static_cast<std::size_t>(index)];
    Views card{Row({.children = {Expanded({.child = Text("Question " + std::to_string(index + 1) + " / " +
                                                             std::to_string(questions.size()),
                                                         {.key = ValueKey<std::string>("saved-question-counter"),
                                                          .style = TextStyle{.color = Color(0xFF6C6C6C), .fontSize = 12,
                                                                             .fontWeight = FontWeight::w600},
                                                          .maxLines = 1})}),
                                 std::make_shared<SaveQuestionStatusWidget>(SaveQuestionStatusWidgetOptions{
                                     .question = question, .testId = question.testId.value_or(""),
                                     .testSeriesId = question.testSeriesId.value_or("")})}}),
               SizedBox({.height = 10}),
               TestHtmlWidgetSelector({.html = question.question, .textStyle = TextStyle{.color = Color(0xFF222222)}}),
               SizedBox({.height = 20}),
               Text("Choose Option:", {.style = TextStyle{.color = kGrey, .fontSize = 13, .fontWeight = FontWeight::w600}, .maxLines = 1}),
               SizedBox({.height = 20})};
    for (std::size_t i = 0; i < question.options.size(); ++i) {
      // The number passed on is one more than the loop index, to match the answer text: an answer
      // of "2" means the second option, at index 1.
      card.push_back(_optionUI(question.options[i], static_cast<int>(i) + 1));
      card.push_back(SizedBox({.height = 20}));
    }
    Views content{Container({.padding = EdgeInsets::all(15),
                             .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(12),
                                                         .border = Border::all({.color = kBorderGrey, .width = 1})},
                             .child = Column({.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(card)})})};
    // The solution stays hidden until a choice has been marked, so a question without a markable
    // answer does not show it.
    if (isAnswered) {
      content.push_back(SizedBox({.height = 20}));
      content.push_back(Container({.key = ValueKey<std::string>("saved-question-solution"),
                                   .padding = EdgeInsets::all(15),
                                   .decoration = BoxDecoration{.color = Color(0xFFF0F0F0), .borderRadius = BorderRadius::circular(12),
                                                               .border = Border::all({.color = kBorderGrey, .width = 1})},
                                   .child = _buildQuizSolution(question)}));
    }
    auto scroll = Container({.color = Color(0xFFFAFAFA),
                             .child = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                    .children = std::move(content)}),
                                                            {.padding = EdgeInsets::all(15)})});
    return CustomScaffold({.body = Column({.children = {Expanded({.child = scroll}), _buildActionWidget(context)}}),
                           .backgroundColor = Colors::white});
  }

  // Changes the fields without asking for a rebuild. A caller that stays on the page has to wrap
  // it in setState; the forward button calls it bare because it closes the page straight after.
  void resetOptions() {
    isAnswered = false;
    selectedOption = 0;
    correctOption = 0;
  }

  // Only the first choice counts; a question whose answer is not one number stays unmarked.
  void checkAnswer(int number, const models::QuestionDetails& question) {
    // A non-zero correctOption doubles as the sign that the question is already marked. This works
    // because markableAnswer does not return 0, and it holds until resetOptions clears the field.
    if (correctOption != 0) return;
    const auto answer = markableAnswer(question.answer);
    if (!answer) return;
    // All three fields change in one step, so the cards and the solution agree. With the answer
    // "3" and a tap on option 1, selectedOption becomes 1 and correctOption 3: card 1 turns red,
    // card 3 green, and the solution appears.
    setState([&] {
      isAnswered = true;
      selectedOption = number;
      correctOption = *answer;
    });
  }

 private:
  ViewRef _optionUI(const models::Option& option, int number) {
    const bool chosen = number == selectedOption;
    const bool correct = number == correctOption;
    // Before marking, both fields are 0 and match no card, as numbers start at 1. The status
    // describes just the chosen card; a correct option that was not chosen gets "0" here and is
    // recognised by the separate correct flag.
    const std::string status = chosen && correct ? "1" : chosen ? "2" : "0";
    ViewRef content;
    const std::string body = models::asText(option.option.json()).value_or("");
    // The image is used only when the option has no text; an option with both shows its text.
    if (body.empty()) {
      content = Image::network(option.optionImage, {.height = 80, .fit = BoxFit::contain});
    } else {
      // Correct is tested before chosen, so a right choice is green and not red.
      const Color colour = correct ? kGreen : chosen ? kRed : kGrey;
      content = TestHtmlWidgetSelector({.html = body, .textStyle = TextStyle{.color = colour}});
    }
    // A copy, captured by value in the tap callback: the choice is marked against the question
    // that was drawn, even if the shared list or the index has changed since.
    const models::QuestionDetails question = (*view().questions)[static_cast<std::size_t>(index)];
    auto card = std::make_shared<SavedQuestionOptionCard>(content, guarded([this, number, question] { checkAnswer(number, question); }),
                                                          status, correct);
    card->key = ValueKey<std::string>("saved-option-" + std::to_string(number));
    return card;
  }

  ViewRef _buildQuizSolution(const models::QuestionDetails& question) {
    Views parts{Text("Solution : ", {.style = TextStyle{.color = kGrey, .fontSize = 13, .fontWeight = FontWeight::w600}})};
    // The loops run over pointers to avoid copying the optionals, hence the double dereference:
    // first the pointer, then the optional. Blank parts are skipped one by one, and text comes
    // before images.
    for (const auto* html : {&question.solutionHeading, &question.solutionText})
      if (!isBlank(*html)) parts.push_back(TestHtmlWidgetSelector({.html = **html}));
    for (const auto* image : {&question.solutionImage1, &question.solutionImage2})
      if (!isBlank(*image)) parts.push_back(Image::network(**image, {.fit = BoxFit::contain}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(parts)});
  }

  ViewRef _buildActionWidget(BuildContext& context) {
    // Not negative, since build returns early for an empty list and does not get here.
    const int last = static_cast<int>(view().questions->size()) - 1;
    auto arrow = [](const char* name, const char* icon, std::function<void()> onPressed) {
      return IconButton({.key = ValueKey<std::string>(name),
                         .onPressed = std::move(onPressed),
                         .child = Icon(IconData{0, "MaterialIcons", icon}, {.size = 20, .color = Colors::black})});
    };
    // Marking and position change in one setState, so a question is not drawn with the marks of
    // the one before. The lower bound is kept here: going back from index 0 gives -1, which
    // becomes 0, so the first question stays and loses its marking. "Clear" passes 0 and so starts
    // over at the first question.
    auto move = [this](int to) {
      setState([&] {
        resetOptions();
        index = std::max(0, to);
      });
    };
    return Container({.padding = EdgeInsets::all(20),
                      .color = Colors::white,
                      .child = Row({.mainAxisAlignment = MainAxisAlignment::center,
                                    .children = {arrow("saved-question-back", "arrow_back", [this, move] { move(index - 1); }),
                                                 SizedBox({.width = 5}),
                                                 Expanded({.child = SecondaryButton({.onPressed = [move] { move(0); }, .text = "Clear"})}),
                                                 SizedBox({.width = 10}),
                                                 Expanded({.child = PrimaryButton({.onPressed = [&context] { Navigator::of(context).pop(); },
                                                                                   .text = "Submit"})}),
                                                 SizedBox({.width = 10}),
                                                 arrow("saved-question-forward", "arrow_forward", [this, move, last, &context] {
                                                   // On the last question forward leaves the page, as
                                                   // "Submit" does. With 3 questions last is 2: index 1
                                                   // moves on to 2, and index 2 closes.
                                                   if (index >= last) {
                                                     resetOptions();
                                                     Navigator::of(context).pop();
                                                   } else {
                                                     move(index + 1);
                                                   }
                                                 })}})});
  }

  int index = 0;
  bool isAnswered = false;
  int correctOption = 0;
  int selectedOption = 0;
};

}  // namespace

// std::from_chars skips no leading spaces and accepts no plus sign, and the end check refuses
// trailing text: "2" gives 2, while "1,3", " 2", "2 " and "" give none. A number too large for int
// is reported as an error and gives none too. Zero and negatives are refused because options count
// from 1 and the page uses 0 for unmarked.
std::optional<int> markableAnswer(const std::string& answer) {
  int number = 0;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
  if (error != std::errc() || end != answer.data() + answer.size() || number <= 0) return std::nullopt;
  return number;
}

std::unique_ptr<StateBase> SavedQuestionPage::createState() const { return std::make_unique<SavedQuestionPageState>(); }

// Green covers the correct option whether or not it was chosen; red is kept for a wrong choice.
// The callback stays attached after marking, and further taps are turned away in checkAnswer.
ViewRef SavedQuestionOptionCard::build(BuildContext&) const {
  const bool green = isCorrect || status == "1";
  const bool red = status == "2";
  const Color background = green ? Color(0xFFDCFCE7) : red ? Color(0xFFFECACA) : Color(0xFFF5F5F5);
  const Color border = green ? kGreen : red ? kRed : Color(0xFFF5F5F5);
  ViewRef mark;
  // The icon follows isCorrect alone, while the background also accepts status "1". The two agree
  // as long as a caller gives "1" only together with isCorrect, as _optionUI does.
  if (red)
    mark = Image::asset("assets/images/close.png", {.width = 22, .height = 22});
  else
    mark = Icon(IconData{0, "MaterialIcons", isCorrect ? "check_circle" : "radio_button_unchecked"},
                {.color = isCorrect ? kGreen : Color(0xFF636366)});
  return GestureDetector({.onTap = onTap,
                          .child = Container({.padding = EdgeInsets::symmetric(10, 10),
                                              .decoration = BoxDecoration{.color = background,
                                                                          .borderRadius = BorderRadius::circular(12),
                                                                          .border = Border::all({.color = border, .width = 1})},
                                              // The zero-wide box keeps the card at least 60 high.
                                              .child = Row({.children = {SizedBox({.width = 0, .height = 60}), mark,
                                                                         SizedBox({.width = 10}), Expanded({.child = child})}})})});
}

}  // namespace app
