/*
 * Draws the attempt's side drawer from the paper in TestPaperBloc: a legend, an entry for every
 * section with a grid of question tiles, and the buttons that submit. build() picks the view for
 * the bloc's state and hands the loaded paper by value to the entries and their callbacks, which
 * therefore work on the paper of the last build. The current question is looked up in
 * QuestionNumberBloc only when a tap needs it. Callbacks that leave the drawer close it through
 * the frame's scaffold key before they move the pager or open the submission dialog.
 */
#include "app/screens/test_screen/test_end_drawer.h"

#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/test_screen/confirm_submission_dialog_box.h"
#include "app/ui/buttons.h"
#include "app/ui/state_views.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/expansion_tile.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::TestAnswerPaper;
using models::TestAnswerSection;

constexpr Color kGreen = 0xFF2E7D32;
constexpr Color kYellow = 0xFFFFC107;
constexpr Color kGrey = 0xFF9E9E9E;

ViewRef legendCircle(std::optional<Color> fill, std::optional<Color> ring, double size = 14) {
  BoxDecoration decoration{.color = fill, .shape = BoxShape::circle};
  if (ring) decoration.border = Border::all(BorderSide{.color = *ring, .width = 2});
  return Container({.width = size, .height = size, .decoration = decoration});
}

ViewRef legendRow(ViewRef circle, const std::string& text) {
  return Padding({.padding = EdgeInsets::symmetric(16, 4), .child = Row({.children = {circle, SizedBox({.width = 10}), Text(text)}})});
}

ViewRef count(ViewRef circle, int value) {
  return Row({.mainAxisSize = MainAxisSize::min, .children = {circle, SizedBox({.width = 4}), Text(std::to_string(value)), SizedBox({.width = 12})}});
}

// std::get throws if the state is of another kind, so this relies on the bloc holding a
// CurrentQuestionNumberState.
std::int64_t currentNumber(BuildContext& context) {
  return std::get<CurrentQuestionNumberState>(context.read<QuestionNumberBloc>().state()).currentQuestionNumber;
}

void closeDrawer(const AttemptFrame& frame) {
  if (auto* scaffold = frame.scaffoldKey.currentState()) scaffold->closeEndDrawer();
}

// Opens the dialog for a submission the student asked for, hence isTimeUp false. The frame's
// ending is passed on, shared with the rest of the attempt screen.
void openSubmission(BuildContext& context, const TestEndDrawerOptions& o) {
  showConfirmSubmission(context, {.isTimeUp = false,
                                  .partialMarking = o.partialMarking,
                                  .questionsUrl = o.questionsUrl,
                                  .questionsUrl2 = o.questionsUrl2,
                                  .subjectId = o.subjectId,
                                  .testSeriesId = o.testSeriesId,
                                  .testTitleData = o.testTitleData,
                                  .ending = o.frame.ending});
}

// One numbered circle of the palette. Its look comes from the question's state: 2 and 3 are filled
// green with a white number, the others have a grey ring and number. A tap is checked against the
// attempt's rules before it moves.
ViewRef tile(BuildContext& context, const TestEndDrawerOptions& o, const TestAnswerPaper& paper, const TestAnswerSection& section,
             const models::QuestionDetails& question) {
  const bool answered = question.state == 2 || question.state == 3;
  const auto number = question.questionNumber;
  ViewRef circle = Container({.decoration = BoxDecoration{.color = answered ? std::optional<Color>(kGreen) : std::nullopt,
                                                          .border = answered ? std::nullopt : std::optional<Border>(Border::all(BorderSide{.color = kGrey, .width = 1.5})),
                                                          .shape = BoxShape::circle},
                              .alignment = Alignments::center,
                              .child = Text(std::to_string(number), {.style = TextStyle{.color = answered ? Colors::white : kGrey,
                                                                                       .fontSize = number > 99 ? 11.0 : 14.0}})});
  // State 3 keeps the green fill and gains a yellow ring around it, which is what sets it apart
  // from state 2.
  if (question.state == 3)
    circle = Container({.padding = EdgeInsets::all(2),
                        .decoration = BoxDecoration{.border = Border::all(BorderSide{.color = kYellow, .width = 2}), .shape = BoxShape::circle},
                        .child = circle});
  const std::string sectionId = section.sectionId;
  return GestureDetector({.onTap = [&context, o, paper, sectionId, number] {
                            // With mandatory attempts a tile tap does nothing and shows no
                            // message.
                            if (o.attemptMandatory == "1") return;
                            TestHelper helper;
                            // In a restricted test a tile works only within the section of the
                            // question now shown. If question 12 is open in the first section, a
                            // tap on a tile of the second gives the message and leaves the drawer
                            // open.
                            if (helper.isTestRestricted(paper.time) &&
                                sectionId != helper.getTestSectionIdFromCurrentQuestion(currentNumber(context), paper)) {
                              UIHelper::showMessage(context, kSectionSwitchMessage);
                              return;
                            }
                            closeDrawer(o.frame);
                            goToQuestion(context, *o.frame.pageController, number);
                          },
                          .child = circle});
}

ViewRef sectionEntry(const TestEndDrawerOptions& o, const TestAnswerPaper& paper, const TestAnswerSection& section) {
  // The bar counts marked questions as done: 3 answered, 1 marked and 4 unattempted give (3 + 1) /
  // 8, a half-full bar.
  const auto counts = countSection(section);
  ViewRef subtitle = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                             .mainAxisSize = MainAxisSize::min,
                             .children = {SizedBox({.height = 6}),
                                          SizedBox({.height = 3,
                                                    .child = LinearProgressIndicator({.value = counts.progress(),
                                                                                      .color = kGreen,
                                                                                      .backgroundColor = Color(0xFFE0E0E0)})}),
                                          SizedBox({.height = 6}),
                                          Row({.children = {count(legendCircle(std::nullopt, kYellow, 12), counts.marked),
                                                            count(legendCircle(kGreen, std::nullopt, 12), counts.answered),
                                                            count(legendCircle(std::nullopt, kGrey, 12), counts.unattempted)}})}});
  // A section without questions gets a small gap in place of a grid. Otherwise the grid takes its
  // full height and does not scroll itself, since it sits inside the drawer's own scrolling list.
  ViewRef grid = section.questions.empty()
                     ? ViewRef(SizedBox({.height = 8}))
                     : ViewRef(BlocBuilder<QuestionNumberBloc>([o, paper, section](BuildContext& context, const QuestionNumberState&) -> ViewRef {
                         return Padding({.padding = EdgeInsets::symmetric(12, 6),
                                         .child = GridView({.crossAxisCount = 6, .mainAxisSpacing = 8, .crossAxisSpacing = 8},
                                                           static_cast<int>(section.questions.size()),
                                                           [&context, o, paper, section](BuildContext&, int i) {
                                                             return tile(context, o, paper, section, section.questions[static_cast<std::size_t>(i)]);
                                                           },
                                                           {.physics = ScrollPhysics::never, .shrinkWrap = true})});
                       }));
  return ExpansionTile({.key = ValueKey<std::string>("palette-section-" + section.sectionId),
                        .title = Text(section.sectionTitle, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::w600}}),
                        .subtitle = subtitle,
                        .children = {grid}});
}

// Asks for confirmation, then takes the student past the end of the current section. Submitting a
// section here means only moving to the question after its last one, or opening the test's
// submission when there is none. NO just closes the dialog.
void submitSection(BuildContext& context, const TestEndDrawerOptions& o, const TestAnswerPaper& paper) {
  showDialog(context, ShowDialogOptions{
                          .builder = [&context, o, paper](BuildContext& dialogContext) -> ViewRef {
                            auto yes = [&context, &dialogContext, o, paper] {
                              // The section is looked up when YES is tapped, from the question
                              // shown at that moment.
                              const auto section = TestHelper().getTestSectionFromCurrentQuestion(currentNumber(context), paper);
                              // The dialog goes first, by its own context, and then the drawer, so
                              // that neither is left over the next page or the submission dialog.
                              Navigator::of(dialogContext).pop();
                              closeDrawer(o.frame);
                              // Without a section, or with an empty one, there is no last question
                              // to move on from, so only the dialog and the drawer close.
                              if (!section || section->questions.empty()) return;
                              const auto last = section->questions.back().questionNumber;
                              // After the last section there is nothing to move to: what is
                              // left is submitting the test.
                              if (last >= paperQuestionCount(paper)) {
                                openSubmission(context, o);
                                return;
                              }
                              // For a section of questions 1 to 20 in a paper of 50, last is 20
                              // and the student lands on 21. The tile's section check is not made
                              // here: this is the step that may cross the boundary.
                              goToQuestion(context, *o.frame.pageController, last + 1);
                            };
                            return AlertDialog({.content = Text("Are you sure you want to submit this section?"),
                                                .actions = {TextButton({.onPressed = [&dialogContext] { Navigator::of(dialogContext).pop(); },
                                                                        .child = Text("NO")}),
                                                            TextButton({.onPressed = yes, .child = Text("YES")})},
                                                .backgroundColor = Colors::white});
                          },
                          .barrierDismissible = true})
      .ignore();
}

}  // namespace

// States other than 0 to 3 are left out of all three counts, and so out of the total that
// progress() divides by.
SectionCounts countSection(const TestAnswerSection& section) {
  SectionCounts counts;
  for (const auto& question : section.questions) {
    if (question.state == 1 || question.state == 0) ++counts.unattempted;
    else if (question.state == 2) ++counts.answered;
    else if (question.state == 3) ++counts.marked;
  }
  return counts;
}

ViewRef TestEndDrawer::build(BuildContext&) const {
  // A copy of the options, because the builder and the callbacks made in it run after build() has
  // returned and must not refer back to this view.
  const TestEndDrawerOptions o = *this;
  ViewRef content = BlocBuilder<TestPaperBloc>([o](BuildContext& context, const TestPaperState& state) -> ViewRef {
    if (const auto* error = std::get_if<TestPaperError>(&state)) return NoData({.message = error->message});
    if (std::holds_alternative<TestPaperLoading>(state)) return Loading();
    const auto* loaded = std::get_if<TestPaperLoaded>(&state);
    if (!loaded) return Offline();
    const auto paper = loaded->answerPaper;
    Views sections;
    for (const auto& section : paper.testSections) sections.push_back(sectionEntry(o, paper, section));
    // Only the section list sits in Expanded: it takes the height left over, so the legend and the
    // buttons stay in view while it scrolls.
    Views column{SizedBox({.height = 16}),
                 legendRow(legendCircle(std::nullopt, kYellow), "Marked for review"),
                 legendRow(legendCircle(kGreen, std::nullopt), "Attempted"),
                 legendRow(legendCircle(std::nullopt, kGrey), "Unattempted"),
                 Divider(DividerOptions{}),
                 Expanded({.child = ListView(std::move(sections))})};
    if (TestHelper().isTestRestricted(paper.time))
      column.push_back(Padding({.padding = EdgeInsets::symmetric(16, 4),
                                .child = SecondaryButton({.onPressed = [&context, o, paper] { submitSection(context, o, paper); },
                                                          .text = "Submit Section",
                                                          .isFullWidth = true})}));
    column.push_back(Padding({.padding = EdgeInsets::only(16, 4, 16, 16),
                              .child = PrimaryButton({.onPressed = [&context, o] {
                                                        closeDrawer(o.frame);
                                                        openSubmission(context, o);
                                                      },
                                                      .text = "Submit Test",
                                                      .isFullWidth = true})}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)});
  });
  return Drawer({.width = 280, .backgroundColor = Colors::white, .child = content});
}

}  // namespace app
