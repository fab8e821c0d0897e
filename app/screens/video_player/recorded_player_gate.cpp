/*
 * Stands between a player and its video: it watches the shared bloc, picks out the answers
 * carrying its own player id and holds the video back until viewing is allowed. The listener
 * handles the one-off effects of a refusal, the builder only draws, and one test filters both.
 */
#include "app/screens/video_player/recorded_player_gate.h"

#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"

using namespace engine;

namespace app {

std::optional<std::string> RecordedPlayerGate::timeLeftText(const models::VideoRestrictionDataModel& data) {
  if (data.timeLeft.empty()) return std::nullopt;
  return "Time Left : " + data.timeLeft;
}

ViewRef RecordedPlayerGate::build(BuildContext&) const {
  const auto id = playerId;
  auto mine = [id](const RecordedPlayerState&, const RecordedPlayerState& next) { return playerIdOf(next) == id; };
  // Copied out of the view, because the closures below can run after this view object has been
  // replaced.
  auto body = builder;
  return BlocConsumer<RecordedPlayerBloc>(
      {.listener = [id](BuildContext& context, const RecordedPlayerState& state) {
         if (!std::holds_alternative<LimitExceeded>(state) || playerIdOf(state) != id) return;
         UIHelper::showMessage(context, "You have viewed the video too many times");
         if (auto* navigator = Navigator::maybeOf(context); navigator && navigator->canPop()) navigator->pop();
       },
       .builder = [id, body](BuildContext& context, const RecordedPlayerState& state) -> ViewRef {
         // The answer can come before the gate is built, and another player's after it.
         const RecordedPlayerState* own = playerIdOf(state) == id ? &state : context.read<RecordedPlayerBloc>().answerFor(id);
         // No answer yet and a refusal look alike here: both draw the loading view, and closing
         // the player is left to the listener.
         const auto* allowed = own ? std::get_if<CanViewVideo>(own) : nullptr;
         if (!allowed) return std::make_shared<Loading>();
         return body(context, allowed->data);
       },
       .listenWhen = mine,
       .buildWhen = mine});
}

}  // namespace app
