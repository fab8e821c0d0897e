/*
 * Shows the answer sheet with its counts and leads a submission through two steps. Pressing the
 * button on the page takes a copy of the sheet stamped with the seconds left and opens a
 * confirmation; confirming there sends that copy to OmrTestBloc and then stops the timer. The page
 * is drawn from the latest TestSummaryLoaded state, and its back button returns to the question
 * paper by sending an event instead of popping a route.
 */
#include "app/screens/omr_test/omr_test_details_screen.h"

#include "app/blocs/omr_test/omr_test_bloc.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/helpers/duration_format.h"
#include "app/models/test_omr/omr_marking.h"
#include "app/screens/omr_test/omr_controls.h"
#include "app/screens/omr_test/omr_result_screen.h"
#include "app/ui/buttons.h"
#include "app/ui/sheets/draggable_sheet.h"
#include "engine/nav/modal_routes.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kDetailsBar = 0xFF151A38;
constexpr Color kPage = 0xFFF5F5F5;
constexpr Color kAccent = 0xFFFEA900;
constexpr Color kGreen = 0xFF4CAF50;
constexpr Color kRed = 0xFFE53935;

ViewRef pill(Color color, std::string text) {
  return Container({.padding = EdgeInsets::symmetric(10, 3),
                    .margin = EdgeInsets::symmetric(4, 0),
                    .decoration = BoxDecoration{.color = color, .borderRadius = BorderRadius::circular(12)},
                    .child = Text(std::move(text), {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::bold}})});
}

// Used both on the page and in the confirmation; the key tells the two buttons apart.
ViewRef submitButton(const char* key, std::function<void()> onPressed) {
  return SizedBox({.key = ValueKey<std::string>(key),
                   .child = PrimaryButton({.onPressed = std::move(onPressed), .text = "Submit Test", .isFullWidth = true, .color = kAccent})});
}

// The confirmation, with the values of the moment "Submit Test" was pressed.
void openConfirmation(BuildContext& context, std::string answered, std::int64_t secondsLeft, OmrTestRef submitted) {
  // Both blocs are looked up through the page's context before the sheet opens and are captured by
  // reference, so they must outlive the sheet.
  auto& engine = context.read<OmrTestBloc>();
  auto& timer = context.read<OmrTestTimerBloc>();
  // Formatted once, outside the builder: the time in the sheet stands still while the countdown
  // goes on, and matches the copy that will be submitted.
  const std::string timeLeft = UIHelper::formatDuration(secondsLeft);
  const std::string questions = submitted->questions;
  ShowBottomSheetOptions options{
      .builder =
          [=, &engine, &timer](BuildContext& sheetContext) -> ViewRef {
            // Runs on the second press. The copy already carries its own time, so stopping the
            // timer after the submit event does not change what is handed in. The bloc receives
            // the sheet's context, not the page's.
            auto confirm = [&engine, &timer, &sheetContext, submitted] {
              engine.add(SubmitTest{submitted, &sheetContext});
              timer.add(StopTimer{});
            };
            ViewRef panel = Container(
                {.padding = EdgeInsets::all(20),
                 .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius{.topLeft = 20, .topRight = 20}},
                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                  .children = {Text("Submit Test", {.style = TextStyle{.fontSize = 22, .fontWeight = FontWeight::bold}}),
                                               SizedBox({.height = 6}), Text("Are you sure you want to end this test?"), SizedBox({.height = 12}),
                                               omrDetailRow("assets/images/time_remaining.png", "Time Remaining", timeLeft),
                                               omrDetailRow("assets/images/questions.png", "Total Questions", questions),
                                               omrDetailRow("assets/images/correct_questions.png", "Questions Answered", answered),
                                               Spacer(SpacerOptions{}), submitButton("omr-confirm-submit", confirm)}})});
            // The sheet opens at 0.4 of the available height, and the spacer in the panel pushes
            // the button down to its lower edge.
            return std::make_shared<DraggableSheet>(DraggableSheetOptions{.initialChildSize = 0.4, .child = std::move(panel)});
          },
      .enableDrag = false,
      .isScrollControlled = true,
      .barrierColor = Colors::transparent,
      .backgroundColor = Colors::transparent};
  showModalBottomSheet(context, std::move(options)).ignore();
}

// The handlers built here capture the shared sheet and copies of the state's values, not the state
// itself, which may be replaced before a button is pressed.
ViewRef summary(BuildContext& context, const TestSummaryLoaded& loaded) {
  auto& engine = context.read<OmrTestBloc>();
  OmrTestRef test = loaded.test;
  const std::size_t index = loaded.index;
  // Sends back the index the summary was loaded with, so the paper reopens at that question.
  auto back = [&engine, test, index] { engine.add(LoadQuestion{index, test}); };
  // The leading button is supplied here and the implied one switched off, so that this arrow goes
  // through the bloc.
  ViewRef appBar = AppBar({.leading = IconButton({.key = ValueKey<std::string>("omr-summary-back"),
                                                 .onPressed = back,
                                                 .color = Colors::white,
                                                 .child = Icon(Icons::arrowBack, {.color = Colors::white})}),
                           .automaticallyImplyLeading = false,
                           .title = Text("Back to Question Paper", {.style = TextStyle{.color = Colors::white, .fontSize = 17},
                                                                    .maxLines = 1,
                                                                    .overflow = TextOverflow::ellipsis}),
                           // The bar centres each action itself; a centring box would take half its width.
                           .actions = {Icon(IconData{0, "MaterialIcons", "access_time"}, {.color = Colors::white}), SizedBox({.width = 6}),
                                       omrTimeLeft(TextStyle{.color = Colors::white, .fontSize = 15}), SizedBox({.width = 12})},
                           .backgroundColor = kDetailsBar});
  Views rows;
  // The rows follow the sheet's own list, whereas the "Questions:" figure below is the text stored
  // in the test.
  const std::size_t count = test->rows().size();
  // Indexes start at 0 and labels at 1: the row labelled "Q-1" hands index 0 to the options
  // builder. Each row shares the same sheet object.
  for (std::size_t i = 0; i < count; ++i)
    rows.push_back(Padding({.padding = EdgeInsets::symmetric(16, 6),
                            .child = Row({.children = {SizedBox({.width = 56,
                                                                 .child = Text("Q-" + std::to_string(i + 1),
                                                                               {.style = TextStyle{.fontWeight = FontWeight::bold}})}),
                                                       Expanded({.child = std::make_shared<OMRTestOptionsBuilder>(i, false, test)})}})}));
  // The answered count is the one this summary was built with; the time, in contrast, is read from
  // the timer at the moment of the press.
  auto submit = [&context, answered = loaded.answered, test] {
    // Only while the countdown runs: before its first second and after it ends there is no time
    // left to hand in.
    const auto* time = std::get_if<TimeUpdated>(&context.read<OmrTestTimerBloc>().state());
    if (!time) return;
    // A separate model is made so that the attempt in progress is not touched if the user backs
    // out of the confirmation. With 754 seconds left the copy gets "754", and the same number goes
    // to the confirmation for display.
    auto copy = std::make_shared<models::TestOmrModel>(test->copyWith(std::to_string(time->seconds)));
    openConfirmation(context, answered, time->seconds, std::move(copy));
  };
  // The list is expanded because it needs a bounded height inside a column. It scrolls between the
  // header and the button, which both stay in view.
  ViewRef body = Column(
      {.crossAxisAlignment = CrossAxisAlignment::stretch,
       .children = {
           Padding({.padding = EdgeInsets::all(16),
                    .child = Row({.children = {Text("Questions:"), SizedBox({.width = 4}),
                                               Text(test->questions, {.style = TextStyle{.fontWeight = FontWeight::bold}}), Spacer(SpacerOptions{}),
                                               Text("Marking Scheme:"), pill(kGreen, "+" + models::decimalText(test->positiveMarks)),
                                               pill(kRed, "-" + models::decimalText(test->negativeMarks))}})}),
           Padding({.padding = EdgeInsets::symmetric(16, 0),
                    .child = Row({.children = {Text(loaded.notAnswered, {.style = TextStyle{.fontWeight = FontWeight::bold}}), SizedBox({.width = 4}),
                                               Text("Not Answered"), Spacer(SpacerOptions{}), pill(kGreen, loaded.answered + " Answered")}})}),
           SizedBox({.height = 10}),
           Container({.padding = EdgeInsets::symmetric(16, 8),
                      .color = Color(0xFFE0E0E0),
                      .child = Row({.children = {Icon(IconData{0, "MaterialIcons", "arrow_downward"}, {.color = kGreen}), SizedBox({.width = 8}),
                                                 Text("Mark your answers below")}})}),
           Expanded({.child = ListView(std::move(rows))}),
           Padding({.padding = EdgeInsets::all(12), .child = submitButton("omr-summary-submit", submit)})}});
  return Scaffold({.appBar = std::move(appBar), .body = std::move(body), .backgroundColor = kPage});
}

}  // namespace

ViewRef OMRTestDetailsScreen::build(BuildContext&) const {
  // States of other kinds do not trigger a rebuild, so the last summary stays on screen while the
  // bloc passes through them.
  return BlocBuilder<OmrTestBloc>(
      [](BuildContext& context, const OmrTestState& state) -> ViewRef {
        const auto* loaded = std::get_if<TestSummaryLoaded>(&state);
        // The condition below governs rebuilds, not the first build, which may meet another kind
        // of state and then draws nothing.
        if (!loaded) return SizedBox::shrink();
        return summary(context, *loaded);
      },
      {.buildWhen = [](const OmrTestState&, const OmrTestState& next) { return std::holds_alternative<TestSummaryLoaded>(next); }});
}

}  // namespace app
