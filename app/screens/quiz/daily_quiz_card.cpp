/*
 * Works out where a quiz stands in time and draws it in two forms. The larger card asks
 * checkStatus on build, shows the returned line and leaves out the button once the quiz has ended;
 * its press is handed to the callback of the list that owns it. The smaller tile checks no times
 * and puts the request for questions straight on the shared bloc.
 */
#include "app/screens/quiz/daily_quiz_card.h"

#include "app/blocs/daily_quiz/daily_quiz_bloc.h"
#include "app/helpers/date_helpers.h"
#include "app/ui/buttons.h"
#include "engine/core/event_loop.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Both bounds and the current time are cut to whole milliseconds, so finer differences do not
// affect the comparisons.
std::int64_t millis(std::chrono::system_clock::time_point moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

}  // namespace

// The order of the tests matters: odd windows are let through before the two notices are
// considered. An empty result means that the quiz can be taken.
QuizStatus checkStatus(const models::QuizTitlesData& quiz, std::chrono::system_clock::time_point now) {
  if (!quiz.datetimestart || !quiz.datetimeend) return {};
  const auto start = millis(*quiz.datetimestart), end = millis(*quiz.datetimeend), at = millis(now);
  // Both ends are included: in a window from 10:00 to 12:00, a quiz is still live at exactly
  // 12:00.
  if (start <= at && at <= end) return {};
  // A window of no length is treated as no limit, before as well as after its moment.
  if (start == end) return {};
  // With the bounds reversed, say start 12:00 and end 10:00, the quiz stays open from 12:00 on,
  // and at 11:00 the next test still announces the start.
  if (start > end && at >= start) return {};
  if (at < start) return {"Quiz will go live at " + UIHelper::getFormattedDate(*quiz.datetimestart, "yyyy-MM-dd HH:mm:ss")};
  // Reached only when the start lies before the end and the end has passed.
  return {"Test has ended", true};
}

ViewRef DailyQuizCard::build(BuildContext& context) const {
  // The time is read once per build, so a card left on screen changes its status only when it is
  // built again.
  const QuizStatus status = checkStatus(quiz, EventLoop::current().wallNow());
  Views details{Text(quiz.title, {.style = TextStyle{.fontSize = 15, .fontWeight = FontWeight::bold}, .maxLines = 2,
                                  .overflow = TextOverflow::ellipsis})};
  if (status.line)
    details.push_back(Text(*status.line, {.style = TextStyle{.color = status.ended ? Color(0xFFE96648) : Color(0xFFFFA000),
                                                             .fontSize = 12}}));
  Views card{Row({.children = {Image::asset("assets/images/daily_quiz_content.png", {.width = 50, .height = 50}),
                               SizedBox({.width = 12}),
                               Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                          .children = std::move(details)})})}})};
  // Only an ended quiz loses the button; one that is not yet live shows its notice and the button
  // together.
  if (!status.ended) {
    card.push_back(SizedBox({.height = 12}));
    // The callback and the quiz are copied into the closure, because the press comes long after
    // build and the card may have been replaced by then.
    card.push_back(PrimaryButton({.onPressed = [&context, onAttempt = onAttempt, quiz = quiz] { onAttempt(context, quiz); },
                                  .text = "Attempt",
                                  .isFullWidth = true}));
  }
  return Container({.padding = EdgeInsets::all(12),
                    .margin = EdgeInsets::symmetric(15, 6),
                    .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all({.color = Color(0xFFD4D4D4), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(card)})});
}

ViewRef QuizCard::build(BuildContext& context) const {
  // Nothing is opened here: the tap only adds the event, and whoever listens to the bloc has to
  // react to the loaded questions.
  auto go = GestureDetector(
      {.onTap = [&context, quiz = quiz] { context.read<DailyQuizBloc>().add(LoadQuizQuestions{"-1", quiz.exam, quiz}); },
       .child = Container({.width = 32, .height = 32,
                           .decoration = BoxDecoration{.color = Color(0xFFD32F2F), .borderRadius = BorderRadius::circular(4)},
                           .child = Icon(IconData{0, "MaterialIcons", "arrow_forward"}, {.size = 18, .color = Colors::white})})});
  return Padding({.padding = EdgeInsets::symmetric(15, 8),
                  .child = Row({.children = {Icon(IconData{0, "MaterialIcons", "quiz"}), SizedBox({.width = 12}),
                                             Expanded({.child = Text(quiz.title, {.style = TextStyle{.fontWeight = FontWeight::bold},
                                                                                  .maxLines = 2,
                                                                                  .overflow = TextOverflow::ellipsis})}),
                                             go}})});
}

}  // namespace app
