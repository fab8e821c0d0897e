/*
 * Draws the answer sheet of an OMR test: option bubbles, the moves between questions and the time
 * left. The widgets keep no answers themselves. They read the test carried by OmrTestBloc's
 * QuestionLoaded state, and taps go back as events holding the question's index and the test. The
 * bubble row serves both the sheet and the summary, with the editable flag choosing which event a
 * tap sends. The time comes from a bloc of its own, so a tick does not rebuild the sheet.
 */
#include "app/screens/omr_test/omr_controls.h"

#include "app/blocs/omr_test/omr_test_bloc.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/helpers/duration_format.h"
#include "app/storage/utility.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kGreen = 0xFF4CAF50;
constexpr Color kLink = 0xFF166BF5;
constexpr Color kPanel = 0xFFEEEEEE;

std::size_t optionCountOf(const models::TestOmrModel& test) {
  // A count of 5 gives five bubbles; a missing, unreadable, zero or negative count falls back to
  // four, so a question can still be answered. The sign is tested before the cast, since a
  // negative value would become a huge unsigned one.
  const auto count = models::omrWholeNumber(test.optionCount);
  return count && *count > 0 ? static_cast<std::size_t>(*count) : 4;
}

ViewRef link(std::string label, std::function<void()> onTap) {
  return GestureDetector({.onTap = std::move(onTap),
                          .child = Text(std::move(label), {.style = TextStyle{.color = kLink,
                                                                              .fontSize = 15,
                                                                              .fontWeight = FontWeight::w600,
                                                                              .decoration = TextDecoration::underline}})});
}

}  // namespace

ViewRef OMRTestOptionsBuilder::build(BuildContext& context) const {
  const auto& rows = test->rows();
  // An index beyond the rows gives a null row: the bubbles are still drawn, but none is marked.
  const models::TestOmrAttemptModel* row = index < rows.size() ? &rows[index] : nullptr;
  Views bubbles;
  const std::size_t count = optionCountOf(*test);
  // Options count from 1 because indexToLetters does: 1 is "A", and a count of 4 ends at "D".
  for (std::size_t option = 1; option <= count; ++option) {
    const std::string letter = storage::Utility::indexToLetters(static_cast<std::int64_t>(option));
    // The stored letter counts only while the row's state is attempted, so a letter left on a row
    // in another state is not drawn as marked.
    const bool marked = row && row->state == models::TestOmrAttemptState::attempted && row->optionSelected == letter;
    // The members are copied into the closure, which can outlive this view; the bloc is looked up
    // when the tap comes.
    auto onTap = [&context, index = index, editable = editable, test = test, letter] {
      auto& engine = context.read<OmrTestBloc>();
      if (editable)
        engine.add(AttemptQuestion{index, test, letter, &context});
      else
        engine.add(LoadQuestion{index, test});
    };
    // The sheet and the summary can be in the tree at the same time, so the prefix keeps their
    // keys apart: the first question's "A" is "omr-bubble-0-A" in one and "omr-row-0-A" in the
    // other.
    bubbles.push_back(GestureDetector(
        {.key = ValueKey<std::string>((editable ? "omr-bubble-" : "omr-row-") + std::to_string(index) + "-" + letter),
         .onTap = std::move(onTap),
         .child = Container({.width = 40,
                             .height = 40,
                             .margin = EdgeInsets::symmetric(6, 0),
                             .decoration = BoxDecoration{.color = marked ? kGreen : Colors::white,
                                                         .border = Border::all({.color = marked ? kGreen : Color(0xFF9E9E9E)}),
                                                         .shape = BoxShape::circle},
                             .alignment = Alignments::center,
                             .child = Text(letter, {.style = TextStyle{.color = marked ? Color(0xFF212121) : Color(0xFF757575),
                                                                       .fontSize = 15,
                                                                       .fontWeight = FontWeight::bold}})})}));
  }
  // A test with many options can need more width than the screen has, so the row scrolls sideways.
  return SingleChildScrollView(Row({.children = std::move(bubbles)}), {.scrollDirection = engine::Axis::horizontal});
}

ViewRef OMRControls::build(BuildContext&) const {
  // The buildWhen below lets only QuestionLoaded through, so the last question stays drawn while
  // the bloc passes through other states, such as the summary.
  return BlocBuilder<OmrTestBloc>(
      [](BuildContext& context, const OmrTestState& state) -> ViewRef {
        const auto* shown = std::get_if<QuestionLoaded>(&state);
        // Reached when the first build comes before a question is loaded.
        if (!shown) return SizedBox::shrink();
        const std::size_t index = shown->index;
        OmrTestRef test = shown->test;
        const std::size_t questions = test->rows().size();
        // The link closures keep the bloc rather than the context, along with the index and test
        // of the question drawn in this build.
        auto& engine = context.read<OmrTestBloc>();
        Views moves;
        if (index > 0) moves.push_back(link("Previous", [&engine, index, test] { engine.add(MoveToPreviousQuestion{index, test}); }));
        moves.push_back(Spacer(SpacerOptions{}));
        // With three questions, indexes 0 and 1 get the link and index 2, the last, does not.
        // Adding to the index rather than subtracting from the count also holds for a test without
        // rows, where 0 - 1 would wrap around.
        if (index + 1 < questions) moves.push_back(link("Save & Next", [&engine, index, test] { engine.add(MoveToNextQuestion{test, index}); }));
        return Container(
            {.padding = EdgeInsets::symmetric(16, 8),
             .color = kPanel,
             .child = Column({.children = {
                                  Expanded({.child = Row({.children = {Text("Q-" + std::to_string(index + 1),
                                                                            {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}),
                                                                       SizedBox({.width = 12}), Text("Mark your answer"), Spacer(SpacerOptions{}),
                                                                       link("View all", [&engine, index, test] {
                                                                         engine.add(ViewTestSummary{test, index});
                                                                       })}})}),
                                  Expanded({.flex = 3, .child = Align({.alignment = Alignments::centerLeft,
                                                                       .child = std::make_shared<OMRTestOptionsBuilder>(index, true, test)})}),
                                  Expanded({.child = Row({.children = std::move(moves)})})}})});
      },
      {.buildWhen = [](const OmrTestState&, const OmrTestState& next) { return std::holds_alternative<QuestionLoaded>(next); }});
}

ViewRef omrTimeLeft(TextStyle style) {
  // There is no buildWhen here, so every timer state redraws the text, and a state other than
  // TimeUpdated brings the dashes back.
  return BlocBuilder<OmrTestTimerBloc>([style](BuildContext&, const OmrTestTimerState& state) -> ViewRef {
    const auto* time = std::get_if<TimeUpdated>(&state);
    return Text(time ? UIHelper::formatDuration(time->seconds) : " --:--:--", {.style = style});
  });
}

}  // namespace app
