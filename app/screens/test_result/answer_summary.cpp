/*
 * Shows the questions of a finished test by outcome, section by section, each with a way to its
 * full solution. The chosen filter picks a pair of question maps, original and translated, from
 * the test helper, and the translation toggle decides which of the two is drawn. Each section's
 * cards are rebuilt by the saved-questions bloc on its own, without the rest of the summary.
 * Opening a solution looks the section up again under the current filter and passes its whole list
 * on, with the tapped position.
 */
#include "app/screens/test_result/answer_summary.h"

#include <nlohmann/json.hpp>

#include "app/blocs/saved_questions/saved_questions_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/test_result/result_figures.h"
#include "app/screens/test_result/result_media.h"
#include "app/screens/test_result/show_solution.h"
#include "app/screens/test_result/test_result.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "app/ui/test_question/save_question_status_widget.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using models::AnswerSummaryType;

namespace {

// Adds up the questions over all sections; a section with an empty list counts as nothing.
std::size_t questionCount(const TestHelper::QuestionsBySection& map) {
  std::size_t count = 0;
  for (const auto& [name, questions] : map) count += questions.size();
  return count;
}

// Joins the three groups section by section, keeping the order a, b, c inside each. If a section
// has questions 1 and 3 in a, 2 in b and 4 in c, the result is 1, 3, 2, 4, so it is grouped by
// outcome and not sorted by number. A section found in just one group still gets its entry.
TestHelper::QuestionsBySection merged(const TestHelper::QuestionsBySection& a, const TestHelper::QuestionsBySection& b,
                                      const TestHelper::QuestionsBySection& c) {
  TestHelper::QuestionsBySection all;
  for (const auto* group : {&a, &b, &c})
    for (const auto& [name, questions] : *group) all[name].insert(all[name].end(), questions.begin(), questions.end());
  return all;
}

}  // namespace

// The filter is compared as exact text, and anything unknown falls through to all three groups
// merged. The names in kFilters must therefore stay equal to these strings, or a button would show
// every question. The type returned with the maps decides the badge on the cards.
AnswerGroupMaps answerGroupMaps(const TestHelper& helper, const std::string& filter) {
  if (filter == "Correct") return {helper.correctQuestions, helper.translatedCorrectQuestions, AnswerSummaryType::correct};
  if (filter == "Incorrect") return {helper.incorrectQuestions, helper.translatedIncorrectQuestions, AnswerSummaryType::incorrect};
  if (filter == "Unattempted") return {helper.unattemptedQuestions, helper.translatedUnattemptedQuestions, AnswerSummaryType::unattempted};
  return {merged(helper.correctQuestions, helper.incorrectQuestions, helper.unattemptedQuestions),
          merged(helper.translatedCorrectQuestions, helper.translatedIncorrectQuestions, helper.translatedUnattemptedQuestions),
          AnswerSummaryType::all};
}

// The toggle is offered only if the current filter has questions and as many translated ones: 10
// questions with 9 translated give no icon, and 0 with 0 give none either. Totals are compared,
// not the sections one by one.
bool showsTranslationIcon(const AnswerGroupMaps& maps) {
  const std::size_t count = questionCount(maps.main);
  return count > 0 && questionCount(maps.translated) == count;
}

// Draws the question number with an outcome badge, then a card with the save control, the section
// title and the question itself.
ViewRef SolutionQuestionCard::build(BuildContext&) const {
  struct Badge {
    Color colour;
    const char* icon;
  };
  // The last case takes any remaining group, including the merged one: it shares the "remove" icon
  // with unattempted questions and differs by its colour.
  const Badge badge = group == AnswerSummaryType::correct     ? Badge{Color(0xFF4CAF50), "check"}
                      : group == AnswerSummaryType::incorrect ? Badge{Color(0xFFFF5252), "close"}
                      : group == AnswerSummaryType::unattempted ? Badge{Color(0xFF9E9E9E), "remove"}
                                                                : Badge{Color(0xFF00BCD4), "remove"};
  // The test's ids are written to a copy, as build is const and the view's own question must stay
  // unchanged. Both ids have to be set before the save widget's options below, which dereference
  // them.
  models::QuestionDetails saved = question;
  saved.testId = result_figures::testText(test.id);
  saved.testSeriesId = result_figures::testText(test.testSeriesId);
  Views body{Row({.children = {std::make_shared<SaveQuestionStatusWidget>(SaveQuestionStatusWidgetOptions{
                                   .question = saved, .testId = *saved.testId, .testSeriesId = *saved.testSeriesId}),
                               SizedBox({.width = 6}),
                               Flexible({.child = Container({.padding = EdgeInsets::symmetric(10, 4),
                                                             .decoration = BoxDecoration{.color = Color(0xFFE3F2FD), .borderRadius = BorderRadius::circular(12)},
                                                             .child = Text(sectionTitle, {.style = TextStyle{.color = Color(0xFF1565C0), .fontSize = 12},
                                                                                          .maxLines = 2,
                                                                                          .overflow = TextOverflow::ellipsis})})})}}),
             SizedBox({.height = 8}), TestHtmlWidgetSelector({.html = question.question, .renderInWebView = webviewInTestIos})};
  // Only the text "0" hides the button; any other value leaves the solution reachable.
  if (result_figures::testText(test.showSolutions) != "0")
    body.push_back(Align({.alignment = Alignments::centerRight,
                          .child = TextButton({.onPressed = onSeeFullSolution, .child = Text("See Full Solution")})}));
  return Padding(
      {.padding = EdgeInsets::symmetric(12, 6),
       .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .mainAxisSize = MainAxisSize::min,
                        .children = {Row({.children = {Container({.padding = EdgeInsets::symmetric(10, 4),
                                                                  .decoration = BoxDecoration{.color = Color(0xFFF1F1F1), .borderRadius = BorderRadius::circular(14)},
                                                                  .child = Row({.mainAxisSize = MainAxisSize::min,
                                                                                .children = {Text("Q" + std::to_string(question.questionNumber)), SizedBox({.width = 6}),
                                                                                             Container({.width = 18,
                                                                                                        .height = 18,
                                                                                                        .decoration = BoxDecoration{.color = badge.colour, .shape = BoxShape::circle},
                                                                                                        .child = Icon(IconData{0, "MaterialIcons", badge.icon},
                                                                                                                      {.size = 14, .color = Colors::white})})}})}),
                                                       Expanded({.child = Container({.height = 1, .color = Color(0xFFE0E0E0)})})}}),
                                     Card({.color = Colors::white,
                                           .margin = EdgeInsets::only(0, 6, 0, 0),
                                           .borderRadius = BorderRadius::circular(10),
                                           .child = Padding({.padding = EdgeInsets::all(12),
                                                             .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                              .mainAxisSize = MainAxisSize::min,
                                                                              .children = std::move(body)})})})}})});
}

namespace {

// The name is both the button's label and the key given to answerGroupMaps, so rewording a label
// also changes which questions are found.
struct Filter {
  const char* name;
  Color colour;
};
constexpr Filter kFilters[] = {{"Correct", Color(0xFF4CAF50)}, {"Incorrect", Color(0xFFFF5252)}, {"Unattempted", Color(0xFF9E9E9E)}};

// Keeps the filter and the translation toggle; the question maps are worked out afresh in each
// build and never stored.
class AnswerSummaryState final : public State<AnswerSummary> {
 public:
  ViewRef build(BuildContext&) override {
    const AnswerGroupMaps maps = answerGroupMaps(*view().testHelper, filter_);
    // Refers into maps and is good only for this build, which is why the section builders below
    // copy what they need.
    const TestHelper::QuestionsBySection& selectedAnswerSummary = isTranslated ? maps.translated : maps.main;
    Views header{Expanded({.child = Text("Solutions", {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::bold}})})};
    // The icon depends on the current filter, so it can come and go as the user moves between the
    // outcomes.
    if (showsTranslationIcon(maps))
      header.push_back(IconButton({.onPressed = [this] { setState([this] { isTranslated = !isTranslated; }); },
                                   .tooltip = "Translation",
                                   .child = Image::asset("assets/images/translation.png", {.width = 26, .height = 26})}));
    Views filters;
    for (const auto& filter : kFilters) {
      const bool selected = filter_ == filter.name;
      // The filter name is copied into the tap handler; setting it redraws the summary with other
      // maps, sections and badges.
      filters.push_back(Padding({.padding = EdgeInsets::only(0, 0, 8, 0),
                                 .child = OutlinedButton({.onPressed = [this, name = std::string(filter.name)] { setState([&] { filter_ = name; }); },
                                                          .style = ButtonStyle{.backgroundColor = selected ? filter.colour : Colors::transparent,
                                                                               .foregroundColor = selected ? Colors::white : filter.colour,
                                                                               .side = BorderSide{.color = filter.colour}},
                                                          .child = Text(filter.name)})}));
    }
    Views column{Padding({.padding = EdgeInsets::symmetric(12, 6), .child = Row({.children = std::move(header)})}),
                 SingleChildScrollView(Row({.children = std::move(filters)}),
                                       {.scrollDirection = Axis::horizontal, .padding = EdgeInsets::symmetric(12, 4)})};
    // Each entry pairs a section name with a pointer to its questions, hence the dereferencing in
    // the loops below.
    const auto sections = sectionsInOrder(view().testHelper->overview, selectedAnswerSummary);
    // Having sections is not enough: if each of them is empty under this filter, the "No data
    // available" picture is shown instead of a blank area.
    const bool any = std::any_of(sections.begin(), sections.end(), [](const auto& s) { return !s.second->empty(); });
    if (!any) {
      column.push_back(Column({.mainAxisSize = MainAxisSize::min,
                               .children = {Image::asset("assets/images/new_test_result_no_data.png", {.width = 160, .height = 120}),
                                            Text("No data available")}}));
    } else {
      for (const auto& [name, questions] : sections) {
        // Skipped here so that a section without questions adds no builder to the column.
        if (questions->empty()) continue;
        // The builder runs again whenever the saved questions change, long after this build's maps
        // are gone, so name, list and type are captured by value. A change of saved state then
        // redraws the cards without working out the groups again.
        column.push_back(BlocBuilder<SavedQuestionsBloc>([this, name = name, list = *questions, type = maps.type](BuildContext& context, const SavedQuestionsState&) {
          Views cards;
          // The position in the section's list is what the solution screen receives, not the
          // question number: the third card passes 2 even if it shows Q17.
          for (std::size_t i = 0; i < list.size(); ++i)
            cards.push_back(std::make_shared<SolutionQuestionCard>(SolutionQuestionCardOptions{
                .sectionTitle = name,
                .test = view().test,
                .question = list[i],
                .group = type,
                .webviewInTestIos = view().webviewInTestIos,
                .onSeeFullSolution = [this, &context, name, i, type] { openSolution(context, name, static_cast<int>(i), type); }}));
          return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(cards)});
        }));
      }
    }
    // The column is as tall as its content and has no vertical scrolling of its own; the only
    // scroll view here is the horizontal one around the filter buttons.
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(column)});
  }

 private:
  // Passes on the full list of the section and not just the tapped question, with the index saying
  // where to start. The list is looked up with the filter and toggle of this moment, whereas the
  // type is the one the card was built with.
  void openSolution(BuildContext& context, const std::string& section, int index, AnswerSummaryType type) {
    // The section's list as it is now shown; empty when the section has gone.
    const AnswerGroupMaps maps = answerGroupMaps(*view().testHelper, filter_);
    const auto& shown = isTranslated ? maps.translated : maps.main;
    auto found = shown.find(section);
    // Translated solutions are used only if the toggle is on and the view has them. Without them
    // the questions still come from the translated map, paired with the original solutions.
    const bool translated = isTranslated && view().translatedSolutions;
    // The find result is tested before use, so a section that is no longer there opens with an
    // empty list instead of reading past the end of the map.
    moveTo(context, std::make_shared<ShowSolution>(ShowSolutionOptions{
                        .questions = found == shown.end() ? std::vector<models::QuestionDetails>{} : found->second,
                        .index = index,
                        .group = type,
                        .solutions = translated ? *view().translatedSolutions : view().solutions,
                        .testId = result_figures::testText(view().test.id),
                        .testSeriesId = result_figures::testText(view().test.testSeriesId)}));
  }

  // Starts as one of the kFilters names, so a button is highlighted from the first build.
  std::string filter_ = "Correct";
  bool isTranslated = false;
};

}  // namespace

std::unique_ptr<StateBase> AnswerSummary::createState() const { return std::make_unique<AnswerSummaryState>(); }

}  // namespace app
