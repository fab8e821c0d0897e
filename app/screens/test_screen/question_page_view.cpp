/*
 * Shows the attempt's questions as one pager across all sections, one question to a page. Each
 * build starts from the paper in TestPaperBloc, flattens its sections and picks the translated or
 * the untranslated list as TranslationQuestionBloc says. A page takes its texts from the picked
 * list but looks for the student's choice in both. Taps change nothing here directly: they add
 * events to the blocs or open a dialog, and the new paper comes back through the builder. Handlers
 * carry the paper of the build that made them.
 */
#include "app/screens/test_screen/question_page_view.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/test_ui_type.h"
#include "app/helpers/text_helpers.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/remote_value.h"
#include "app/screens/test_screen/confirm_submission_dialog_box.h"
#include "app/screens/test_screen/timer_section_widget.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "app/ui/test_question/report_test_question_dialog.h"
#include "app/ui/test_question/save_question_status_widget.h"
#include "app/ui/test_question/subjective_question_input_dialog.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::QuestionDetails;
using models::TestAnswerPaper;

// A translated question and its original may differ in their number of options, so a position past
// the end counts as not selected instead of reading outside the list.
bool anySelected(const QuestionDetails& q, std::size_t position) { return position < q.options.size() && q.options[position].selected; }

// Returns a copy of the first selected option in list order, or nothing when the question is
// unanswered.
std::optional<models::Option> firstSelected(const QuestionDetails& q) {
  for (const auto& option : q.options)
    if (option.selected) return option;
  return std::nullopt;
}

// Decides whether the typed answer dialog accepts letters.
bool isCtet(const models::TestTitleData& test) {
  return TestUIType::fromValue(models::asText(test.uiType.json())).value == TestUIType::ctet;
}

class QuestionPageViewState final : public State<QuestionPageView> {
 public:
  void initState() override {
    // Runs beside the first builds, which do not wait for it; until it is done, pages render with
    // renderInWebView at false.
    lifetime.run([this] { return setConfiguration(); }).detach();
  }

  ViewRef build(BuildContext&) override {
    return BlocBuilder<TestPaperBloc>([this](BuildContext&, const TestPaperState& state) -> ViewRef {
      if (const auto* error = std::get_if<TestPaperError>(&state)) return NoData({.message = error->message});
      const auto* loaded = std::get_if<TestPaperLoaded>(&state);
      if (!loaded) return Loading();
      // Copied out of the state because the inner builder can run again later, on a translation
      // change alone, and still needs the paper.
      const TestAnswerPaper paper = loaded->answerPaper;
      return BlocBuilder<TranslationQuestionBloc>([this, paper](BuildContext& context, const TranslationQuestionState& translation) {
        return pager(context, paper, translation);
      });
    });
  }

 private:
  Future<void> setConfiguration() {
    auto configuration = co_await storage::LocalRepo().getConfiguration();
    // A missing configuration counts as switched off.
    if (configuration && isOn(configuration->basicRemoteConfig.WEBVIEW_IN_TEST_IOS)) renderInWebView = true;
  }

  ViewRef pager(BuildContext& context, const TestAnswerPaper& paper, const TranslationQuestionState& translation) {
    // These lists outlive a build, so they are emptied first; otherwise every rebuild would append
    // the whole paper again.
    questions.clear();
    translatedQuestions.clear();
    // Sections are joined in order, so a page index runs through the whole test: with sections of
    // 3 and 2 questions, pages 0 to 2 belong to the first and pages 3 and 4 to the second.
    for (const auto& section : paper.testSections) {
      questions.insert(questions.end(), section.questions.begin(), section.questions.end());
      translatedQuestions.insert(translatedQuestions.end(), section.translation.begin(), section.translation.end());
    }
    const auto* translated = std::get_if<IsTranslatedState>(&translation);
    // The two lists are matched by index alone. With 5 questions and 4 translations, page i could
    // show one question and record the answer of another, so the translation is then left unused.
    const bool sameLength = questions.size() == translatedQuestions.size();
    // Asked for only while the bloc is in some other state than IsTranslatedState, so that
    // rebuilds after it has got there do not ask again.
    if (!questions.empty() && sameLength && !translated) context.read<TranslationQuestionBloc>().add(EnableTranslation{});
    const bool showTranslation = translated && translated->isTranslated && sameLength;
    // Pages are built on demand after this method has returned, and the next build clears the
    // member lists. The page builder therefore shares ownership of its own fixed copies.
    auto shown = std::make_shared<const std::vector<QuestionDetails>>(showTranslation ? translatedQuestions : questions);
    auto untranslated = std::make_shared<const std::vector<QuestionDetails>>(questions);
    // A paper without sections has nothing to show, whereas sections that hold no questions count
    // as still loading.
    if (paper.testSections.empty()) return NoData({.message = "No Questions available"});
    if (shown->empty()) return Loading();
    // Swiping is off. Pages change through the controller, which lets goToQuestion keep the
    // current number in step and lets markAndNext check the section first.
    return PageView(static_cast<int>(shown->size()),
                    [this, shown, untranslated, paper](BuildContext& pageContext, int i) {
                      return _buildQuestionView(pageContext, paper, *shown, *untranslated, static_cast<std::size_t>(i));
                    },
                    {.controller = view().frame.pageController.get(), .physics = ScrollPhysics::never});
  }

  ViewRef _buildQuestionView(BuildContext& context, const TestAnswerPaper& paper, const std::vector<QuestionDetails>& shown,
                             const std::vector<QuestionDetails>& untranslated, std::size_t i) {
    const QuestionDetails& question = shown[i];
    // The same question in its untranslated form; i is valid in both lists because a translation
    // is shown only when their lengths match.
    const QuestionDetails& original = untranslated[i];
    // The total counts the questions of all sections, so the fourth of 5 reads "Question: 4/5".
    Views card{Row({.children = {Text("Question: " + std::to_string(question.questionNumber) + "/" + std::to_string(shown.size()),
                                      {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}}),
                                 Spacer(),
                                 GestureDetector({.onTap = [this, &context, paper] { markAndNext(context, paper); },
                                                  .child = Text("Mark & Next", {.style = TextStyle{.color = Color(0xFFE0A100),
                                                                                                   .fontWeight = FontWeight::w600}})})}})};
    // Only the question's own text is made interactive; heading and directive are for reading.
    auto html = [this](const std::string& text, bool interactive) -> ViewRef {
      return std::make_shared<TestHtmlWidgetSelector>(TestHtmlWidgetSelectorOptions{
          .html = text, .renderInWebView = renderInWebView, .interactive = interactive, .backgroundColor = "transparent"});
    };
    if (!UIHelper::isStringNOE(question.questionHeading)) card.push_back(html(question.questionHeading, false));
    if (!UIHelper::isStringNOE(question.directive.value_or(""))) card.push_back(html(*question.directive, false));
    card.push_back(html(question.question, true));
    // Unused image links are empty and are skipped, so they leave no gap or endless placeholder on
    // the card.
    for (const auto* link : {&question.imageLink1, &question.imageLink2, &question.imageLink3})
      if (!UIHelper::isStringNOE(*link)) card.push_back(Image::network(*link, {.placeholder = Loading()}));
    // The two kinds of answer address the question differently: a typed one passes the page index,
    // which starts at 0, and an option passes the question's own number.
    if (question.isSubjectiveQuestion())
      card.push_back(typedAnswerField(context, paper, question, original, i));
    else
      for (std::size_t p = 0; p < question.options.size(); ++p) card.push_back(optionRow(context, paper, question, original, p));

    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {_buildTestStatsRow(context, paper, question, original),
                                Expanded({.child = SingleChildScrollView(
                                              Card({.color = Colors::white,
                                                    .margin = EdgeInsets::all(8),
                                                    .child = Padding({.padding = EdgeInsets::all(12),
                                                                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                       .mainAxisSize = MainAxisSize::min,
                                                                                       .children = std::move(card)})})}))})}});
  }

  ViewRef _buildTestStatsRow(BuildContext& context, const TestAnswerPaper& paper, const QuestionDetails& question,
                             const QuestionDetails& original) {
    const auto& test = view().testTitleData;
    // The stopwatch is given the untranslated question, while marks, saved status and report use
    // the one on show.
    Views row{std::make_shared<StopwatchWidget>(StopwatchWidgetOptions{.question = original, .answerPaper = paper}),
              SizedBox({.height = 20, .child = VerticalRule()}),
              Text("+" + question.positiveMarks, {.style = TextStyle{.color = Color(0xFF2E7D32), .fontWeight = FontWeight::w600}}),
              SizedBox({.width = 6}),
              Text("-" + question.negativeMarks, {.style = TextStyle{.color = Colors::red, .fontWeight = FontWeight::w600}}),
              std::make_shared<SaveQuestionStatusWidget>(
                  SaveQuestionStatusWidgetOptions{.question = question, .testId = testText(test.id), .testSeriesId = testText(test.testSeriesId)}),
              Spacer()};
    // The button needs a configuration that asks for it; with none at all it stays away.
    if (view().configuration && isOn(view().configuration->testRemoteConfig.SHOW_SUBMIT_IN_BOTTOM))
      row.push_back(TextButton({.onPressed = [this, &context] { openSubmission(context); },
                                .child = Text("Submit Test", {.style = TextStyle{.color = Colors::red, .fontWeight = FontWeight::bold}})}));
    row.push_back(IconButton({.onPressed = [&context, question, paper] {
                                showReportTestQuestionDialog(context, {.question = question, .testId = paper.id});
                              },
                              .tooltip = "Report",
                              .child = Icon(IconData{0, "MaterialIcons", "warning"}, {.color = Color(0xFFFFC107)})}));
    return Padding({.padding = EdgeInsets::symmetric(8, 4), .child = Row({.children = std::move(row)})});
  }

  static ViewRef VerticalRule() {
    return Padding({.padding = EdgeInsets::symmetric(8, 0), .child = Container({.width = 1, .color = Color(0xFFBDBDBD)})});
  }

  void openSubmission(BuildContext& context) {
    const auto& test = view().testTitleData;
    // This opener always asks for confirmation. Handing over the frame's shared ending is what
    // lets showConfirmSubmission see a dialog or submission begun elsewhere.
    showConfirmSubmission(context, {.isTimeUp = false,
                                    .partialMarking = testText(test.partialMarking),
                                    .questionsUrl = testText(test.testQuestionsUrl),
                                    .questionsUrl2 = testText(test.testQuestionsUrl2),
                                    .subjectId = view().subjectId,
                                    .testSeriesId = testText(test.testSeriesId),
                                    .testTitleData = test,
                                    .ending = view().frame.ending});
  }

  ViewRef optionRow(BuildContext& context, const TestAnswerPaper& paper, const QuestionDetails& question,
                    const QuestionDetails& original, std::size_t p) {
    const auto& option = question.options[p];
    // Either copy may hold the choice, so it stays visible when the student switches between
    // translation and original.
    const bool selected = anySelected(question, p) || anySelected(original, p);
    const bool letters = view().configuration && isOn(view().configuration->testRemoteConfig.APLHABETIC_TEST_OPTIONS);
    // The second option reads "2." by default; with letters switched on, its number goes through
    // getAlphabetFromNumber instead.
    const std::string label = (letters ? UIHelper::getAlphabetFromNumber(option.optionNumber) : std::to_string(option.optionNumber)) + ".";
    Views body{SizedBox({.width = 28, .child = Html(label)}),
               Expanded({.child = std::make_shared<TestHtmlWidgetSelector>(TestHtmlWidgetSelectorOptions{
                             .html = testText(option.option), .renderInWebView = renderInWebView, .interactive = false})})};
    if (!UIHelper::isStringNOE(option.optionImage))
      body.push_back(Expanded({.child = Image::network(option.optionImage, {.fit = BoxFit::fill, .placeholder = Loading()})}));
    // The tap comes long after this build, so the handler takes plain values and no reference into
    // the question lists.
    const auto number = question.questionNumber;
    // Option positions in the event start at 1: the first row, p = 0, sends 1.
    const auto position = static_cast<std::int64_t>(p + 1);
    // A tap asks for the opposite of what the row shows, so a selected option sends false.
    return GestureDetector(
        {.onTap = [&context, paper, number, position, selected] { tapOption(context, paper, number, position, !selected); },
         .child = Container({.padding = EdgeInsets::symmetric(10, 4),
                             .margin = EdgeInsets::symmetric(0, 5),
                             .decoration = BoxDecoration{.color = selected ? Color(0xFFD6D6D6) : Color(0xFFF7F7F7),
                                                         .borderRadius = BorderRadius::circular(8),
                                                         .border = Border::all(selected ? BorderSide{.color = Colors::black, .width = 2}
                                                                                        : BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                             .child = Row({.children = std::move(body)})})});
  }

  static void tapOption(BuildContext& context, const TestAnswerPaper& paper, std::int64_t number, std::int64_t position, bool select) {
    TestHelper helper;
    // A maxQuestion of 0 means the section has no limit, and a question for which no section is
    // found is not limited either. The check stands before both events, so a refused tap leaves
    // paper and attempted marks as they were.
    if (auto section = helper.getTestSectionFromCurrentQuestion(number, paper);
        section && section->maxQuestion > 0 && helper.isMaxQuestionAttempted(number, *section, paper)) {
      UIHelper::showMessage(context, "Please attempt only " + std::to_string(section->maxQuestion) + " questions in this section");
      return;
    }
    context.read<TestPaperBloc>().add(UpdateOptionEvent{number, position, select, 2, std::nullopt, paper});
    context.read<IsAttemptedBloc>().add(MarkQuestionAsAttempted{number, true});
  }

  ViewRef typedAnswerField(BuildContext& context, const TestAnswerPaper& paper, const QuestionDetails& question,
                           const QuestionDetails& original, std::size_t index) {
    // The shown copy is asked first and the untranslated one only when it has no answer, so text
    // typed in the other language view still appears.
    auto answered = firstSelected(question);
    if (!answered) answered = firstSelected(original);
    // A typed answer is stored as the optionval of a selected option, not in a field of the
    // question.
    const std::string typed = answered ? testText(answered->optionval) : "";
    const bool ctet = isCtet(view().testTitleData);
    // Being answered decides here, not the text: an answer whose text is empty shows as empty
    // rather than as the prompt.
    Views content{Expanded({.child = Text(answered ? typed : "Write your answer",
                                          {.style = TextStyle{.color = answered ? Colors::black : Color(0x99000000)}})})};
    if (answered) content.push_back(Icon(IconData{0, "MaterialIcons", "edit"}, {.size = 18}));
    // The dialog receives the current text, so an edit starts from what was typed before.
    return GestureDetector({.onTap = [&context, typed, paper, index, ctet] {
                              showSubjectiveQuestionInputDialog(
                                  context, {.answer = typed, .answerPaper = paper, .index = static_cast<std::int64_t>(index), .lettersAllowed = ctet});
                            },
                            .child = Container({.padding = EdgeInsets::all(12),
                                                .margin = EdgeInsets::symmetric(0, 8),
                                                .decoration = BoxDecoration{.borderRadius = BorderRadius::circular(8),
                                                                            .border = Border::all(BorderSide{.color = Color(0xFFBDBDBD)})},
                                                .child = Row({.children = std::move(content)})})});
  }

  void markAndNext(BuildContext& context, const TestAnswerPaper& paper) {
    // The number comes from the bloc, not from the page that was tapped, so it relies on
    // goToQuestion having kept the two together. std::get throws if the bloc is in another state.
    const auto n = std::get<CurrentQuestionNumberState>(context.read<QuestionNumberBloc>().state()).currentQuestionNumber;
    TestHelper helper;
    // Both conditions must hold for a refusal, and they are tested before the mark is set: a
    // refused tap neither marks the question nor moves on.
    if (helper.isTestRestricted(paper.time) && helper.isSectionChanged(n, true, paper)) {
      UIHelper::showMessage(context, kSectionSwitchMessage);
      return;
    }
    context.read<TestPaperBloc>().add(UpdateQuestionStateEvent{n, 3, paper});
    // On the paper's last question the mark is all: there is no page after it.
    if (n < paperQuestionCount(paper)) goToQuestion(context, *view().frame.pageController, n + 1);
  }

  bool renderInWebView = false;
  std::vector<QuestionDetails> questions;
  // Pairs with questions by index, but only when both have the same length; pager checks that on
  // each build.
  std::vector<QuestionDetails> translatedQuestions;
};

}  // namespace

std::unique_ptr<StateBase> QuestionPageView::createState() const { return std::make_unique<QuestionPageViewState>(); }

}  // namespace app
