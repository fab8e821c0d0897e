/*
 * Turns the states of the session bloc into what the student sees for one workshop: a placeholder,
 * an error text or a scrolling list of cards. The screen passes each state, with its own workshop
 * id, to sessionsOf, which picks the view by a fixed order of checks. For a loaded state it makes
 * one join callback, and every card gets a copy. The card asks its session whether it can be
 * joined, and by that a tap either reaches the callback or only shows a message.
 */
#include "app/screens/workshop/workshop_sessions_screen.h"

#include "app/blocs/workshop_session/workshop_session_bloc.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/workshop/workshop_texts.h"
#include "app/ui/buttons.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

ViewRef sessionsOf(BuildContext& context, const WorkShopSessionState& state, const std::string& workshopId, double bottomPadding) {
  if (std::holds_alternative<WorkShopSessionInitialState>(state)) return std::make_shared<Offline>();
  const std::string* owner = workshopOf(state);
  // The owner is checked before the no-data, error and loaded states, so that none of them shows
  // for another workshop: with "7" on screen, an error that belongs to "9" gives Loading. A state
  // without an owner gives Loading too.
  if (!owner || *owner != workshopId || std::holds_alternative<WorkShopSessionLoadingState>(state)) return std::make_shared<Loading>();
  if (std::holds_alternative<WorkShopSessionNoDataState>(state)) return std::make_shared<NoData>();
  if (const auto* error = std::get_if<WorkShopSessionErrorState>(&state)) return Center(Text(error->message, {.textAlign = TextAlign::center}));
  // std::get throws std::bad_variant_access on any other alternative, so a new kind of state needs
  // its own check above this line.
  const auto& sessions = std::get<WorkShopSessionLoadedState>(state).sessions;
  // The callback captures a message sink instead of the context, and detach() lets the tap return
  // without waiting for the link to open.
  auto join = [sink = UIHelper::messageSinkFor(context)](const models::WorkShopSession& session) {
    UIHelper::openLinks(session.meetingLink, sink).detach();
  };
  // The row builder captures its own copy of the list, because `sessions` refers into the bloc's
  // state and a row may be built after this function has returned.
  return Container({.color = Color(0xFFFAFAFA),
                    .child = ListView::builder(
                        static_cast<int>(sessions.size()),
                        [sessions, join](BuildContext&, int index) -> ViewRef { return std::make_shared<WorkshopSessionCard>(join, sessions[index]); },
                        {.key = ValueKey<std::string>("workshop-sessions"), .padding = EdgeInsets::only(10, 10, 10, bottomPadding)})});
}

}  // namespace

ViewRef WorkshopSessionsScreen::build(BuildContext&) const {
  return BlocBuilder<WorkShopSessionBloc>([workshopId = workshopId, bottom = bottomPadding](BuildContext& context, const WorkShopSessionState& state) {
    return sessionsOf(context, state, workshopId, bottom);
  });
}

ViewRef WorkshopSessionCard::build(BuildContext& context) const {
  const bool open = session.canJoin();
  ViewRef chip = Container({.padding = EdgeInsets::symmetric(8, 3),
                            .decoration = BoxDecoration{.color = Color(0xFFEEEEEE), .borderRadius = BorderRadius::circular(10)},
                            .child = Text(session.status, {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 12}})});
  // The button keeps its handler while the session is closed, so a tap at half opacity still tells
  // the student why nothing opens. `open` is read once per build, which keeps the opacity and the
  // tap's answer in step.
  ViewRef join = Opacity({.opacity = open ? 1.0 : 0.5,
                          .child = PrimaryButton({.onPressed = [&context, open, onJoin = onJoin, session = session] {
                                                    if (!open) UIHelper::showMessage(context, "You will be able to join once the session starts");
                                                    else onJoin(session);
                                                  },
                                                  .text = "Join Session",
                                                  .isFullWidth = true})});
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::only(0, 0, 0, 10),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .mainAxisSize = MainAxisSize::min,
                                     .children = {Row({.children = {Expanded({.child = Text(session.title, {.style = TextStyle{.fontWeight = FontWeight::w600},
                                                                                                            .maxLines = 1,
                                                                                                            .overflow = TextOverflow::ellipsis})}),
                                                                    chip}}),
                                                  workshopDataRow(kCalendarIcon, UIHelper::getFormattedDate(session.startDatetime, "EEE, MMM d, yyyy")),
                                                  workshopDataRow(kTimeIcon, timeSpan(session.startDatetime, session.endDatetime)), SizedBox({.height = 6}),
                                                  join}})});
}

}  // namespace app
