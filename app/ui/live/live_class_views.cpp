/*
 * Builds the small views around a live video: the title row, the "Live" badge and the hand raise
 * call. The hand raise runs as a loop through HandRaiseBloc: a requested state puts an invisible
 * watcher into the tree, the watcher turns the status text from the database into bloc events, and
 * an active state replaces it with the voice call screen. The views keep no call state of their
 * own, so what is shown follows from the bloc's state.
 */
#include "app/ui/live/live_class_views.h"

#include "app/blocs/hand_raise/hand_raise_bloc.h"
#include "app/helpers/screen_metrics.h"
#include "app/firebase/firebase_helper.h"
#include "app/models/json.h"
#include "app/screens/agora/agora_voice_call_screen.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

double titleSize(BuildContext& context) {
  const Size size = MediaQuery::of(context).size;
  return screenTypeFor({size.width, size.height}) == ScreenType::tablet ? 14.5 : 15.5;
}

class LiveTitleRow final : public StatelessView {
 public:
  LiveTitleRow(std::string title, std::string recordingSchedule) : title(std::move(title)), recordingSchedule(std::move(recordingSchedule)) {}
  std::string title, recordingSchedule;
  ViewRef build(BuildContext& context) const override {
    // Expanded gives the title the free width, which pushes the request widget to the far end even
    // when the title is empty.
    return Row({.children = {Expanded({.child = Padding({.padding = EdgeInsets::symmetric(10, 0),
                                                         .child = Text(title, {.style = TextStyle{.color = Colors::black,
                                                                                                  .fontSize = titleSize(context),
                                                                                                  .fontWeight = FontWeight::bold}})})}),
                             std::make_shared<HandRaiseRequestWidget>(recordingSchedule)}});
  }
};

// While a raised hand waits, its request's status: the teachers' side takes it on with
// "Accepted" (beside `current_live_call`), or turns it down.
class HandRaiseRequestWatcher final : public StatefulView {
 public:
  HandRaiseRequestWatcher(std::string liveKey, std::string requestKey) : liveKey(std::move(liveKey)), requestKey(std::move(requestKey)) {}
  std::string liveKey, requestKey;
  std::unique_ptr<StateBase> createState() const override;
};

class HandRaiseRequestWatcherState final : public State<HandRaiseRequestWatcher> {
 public:
  void initState() override {
    // Both keys are read once here, so this subscription stays with the request the state was
    // created for. Errors of the stream are ignored and leave the request waiting.
    status_ = database_.raiseHandStream(view().liveKey, view().requestKey)
                  .listen(guarded([this](const platform::firebase::DatabaseEvent& event) { onStatus(event.snapshot.value()); }),
                          [](std::exception_ptr) {});
  }
  // Draws nothing; the widget is in the tree just to hold the subscription while the request
  // waits.
  ViewRef build(BuildContext&) override { return SizedBox::shrink(); }

 private:
  void onStatus(const models::Json& status) {
    // A status that is null or otherwise no string is skipped, since get<std::string> would throw
    // on it.
    if (!status.is_string()) return;
    auto& bloc = context().read<HandRaiseBloc>();
    const std::string text = status.get<std::string>();
    // The event takes the request key first and the live key second, the reverse of
    // raiseHandStream; both are strings, so the compiler would not notice a swap. A text other
    // than these three adds no event.
    if (text == "Accepted") bloc.add(ActivateHandRaise{view().requestKey, view().liveKey});
    else if (text == "Rejected") bloc.add(RejectHandRaise{});
    else if (text == "Blocked") bloc.add(BlockHandRaise{});
  }

  FirebaseHelper database_;
  StreamSubscription status_;
};

std::unique_ptr<StateBase> HandRaiseRequestWatcher::createState() const { return std::make_unique<HandRaiseRequestWatcherState>(); }

}  // namespace

ViewRef HandRaiseRequestWidget::build(BuildContext&) const { return SizedBox::shrink(); }
ViewRef HandRaiseCallWidget::build(BuildContext&) const {
  // The key and the controller are copied into the builder, so it does not refer back to this
  // widget when it runs on a later state.
  return BlocBuilder<HandRaiseBloc>([key = recordingSchedule, controller = videoController](BuildContext&, const HandRaiseState& state) -> ViewRef {
    if (const auto* waiting = std::get_if<HandRaiseRequested>(&state))
      return std::make_shared<HandRaiseRequestWatcher>(key, waiting->requestKey);
    const auto* call = std::get_if<HandRaiseActive>(&state);
    // A state that is neither requested nor active takes up no space.
    if (!call) return SizedBox::shrink();
    return std::make_shared<AgoraVoiceCallScreen>(key, call->requestKey, call->roomId, call->token, controller);
  });
}

ViewRef LiveBadge::build(BuildContext& context) const {
  return Padding({.padding = EdgeInsets::symmetric(10, 5),
                  .child = Row({.children = {Container({.width = 12.8, .height = 12.8,
                                                        .decoration = BoxDecoration{.color = Colors::red, .shape = BoxShape::circle}}),
                                             SizedBox({.width = 5}),
                                             Text("Live", {.style = TextStyle{.color = Colors::black, .fontSize = titleSize(context),
                                                                              .fontWeight = FontWeight::bold}})}})});
}

ViewRef liveTitleRow(const std::optional<std::string>& title, const std::string& recordingSchedule) {
  // A missing title becomes empty text, so the row and its request widget are still built.
  return std::make_shared<LiveTitleRow>(title.value_or(""), recordingSchedule);
}

}  // namespace app
