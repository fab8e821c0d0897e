/*
 * Shows the bar of a running voice call and keeps it in step with the database. One stream carries
 * the admin's mute and the other the request's status, whose closing values send EndHandRaise to
 * the bloc. The microphone state and the lesson's volume change together: muting the student
 * brings the lesson's sound back, and unmuting silences it. The engine is created in initState and
 * released in dispose.
 */
#include "app/screens/agora/agora_voice_call_screen.h"

#include "app/blocs/hand_raise/hand_raise_bloc.h"
#include "app/firebase/firebase_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/json.h"
#include "app/screens/agora/rtc_engine.h"
#include "app/ui/material_icon.h"
#include "engine/core/timer.h"
#include "engine/media/video_player_controller.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using platform::firebase::DatabaseEvent;

// Matches exact spelling and case. A missing or non-text status leaves the call open.
bool closesTheCall(const models::Json& status) {
  if (!status.is_string()) return false;
  const std::string text = status.get<std::string>();
  return text == "Ended" || text == "Blocked" || text == "Rejected";
}

class AgoraVoiceCallScreenState final : public State<AgoraVoiceCallScreen> {
 public:
  void initState() override {
    // Anything but a JSON true, such as false or a missing value, counts as not muted by the
    // admin.
    muteSubscription_ = databaseManager.handRaiseMuteStream(view().liveKey, view().requestKey)
                            .listen(guarded([this](const DatabaseEvent& event) { onAdminMute(event.snapshot.value() == models::Json(true)); }),
                                    [](std::exception_ptr) {});
    statusSubscription_ = databaseManager.raiseHandStream(view().liveKey, view().requestKey)
                              .listen(guarded([this](const DatabaseEvent& event) {
                                        if (closesTheCall(event.snapshot.value())) context().read<HandRaiseBloc>().add(EndHandRaise{});
                                      }),
                                      [](std::exception_ptr) {});
    initAgora();
  }

  void dispose() override {
    // The controller is shared with the player, so the volume goes back to 1.0 before the call is
    // left.
    _muteVideoStream(false);
    _dispose();
  }

  ViewRef build(BuildContext&) override {
    return Container({.padding = EdgeInsets::symmetric(12, 4),
                      .color = 0xFFE8F5E9,
                      .child = Row({.children = {Text("Connected", {.style = TextStyle{.color = 0xFF1B5E20, .fontWeight = FontWeight::bold}}),
                                                 Spacer(SpacerOptions{}), muteButton(), SizedBox({.width = 8}), disconnectButton()}})});
  }

 private:
  void initAgora() {
    _engine = createAgoraRtcEngine();
    for (const char* step : {"initialize", "enableAudio", "setClientRole", "joinChannel"}) _engine.step(step);
  }

  void onAdminMute(bool muted) {
    mutedByAdmin_ = muted;
    // Lifting the admin's mute clears the flag but leaves the microphone off; the student has to
    // press the button to talk again.
    if (!muted) return;
    _muteUser(true);
    _muteVideoStream(false);
    noticeTimer_ = Timer::oneShot(std::chrono::seconds(1), guarded([this] { UIHelper::showMessage(context(), "You have been muted by the Admin"); }));
  }

  ViewRef muteButton() {
    return IconButton({.onPressed = [this] {
                         // Muting oneself is possible at any time. Unmuting is refused with a
                         // message while the admin's mute holds, which is why mutedByAdmin_ is
                         // kept apart from _isMuted.
                         if (!_isMuted) {
                           _muteUser(true);
                           _muteVideoStream(false);
                         } else if (mutedByAdmin_) {
                           UIHelper::showMessage(context(), "You have been muted by Admin");
                         } else {
                           _muteUser(false);
                           _muteVideoStream(true);
                         }
                       },
                       .child = Icon(materialIcon(_isMuted ? "mic_off" : "mic"))});
  }

  ViewRef disconnectButton() {
    // The tap does not close the bar itself. EndHandRaise is sent by the status listener once a
    // closing status arrives.
    return GestureDetector({.onTap = [this] { databaseManager.endHandRaiseCall(view().liveKey, view().requestKey).ignore(); },
                            .child = Container({.width = 40, .height = 40,
                                                .decoration = BoxDecoration{.color = Colors::red, .shape = BoxShape::circle},
                                                .child = Center({.child = Icon(materialIcon("call_end"), {.color = Colors::white})})})});
  }

  // The engine steps carry a name and no value, so muting and unmuting note the same three.
  // _isMuted alone tells them apart, and setState redraws the icon from it.
  void _muteUser(bool muted) {
    _engine.step("muteLocalAudioStream");
    setState([&] { _isMuted = muted; });
    _engine.step("adjustRecordingSignalVolume");
    _engine.step("updateChannelMediaOptions");
  }

  // Acts on the lesson's player, not on the microphone: true sets volume 0.0 and false sets 1.0.
  // Callers therefore pass the opposite of the student's mute state. Without a controller nothing
  // happens.
  void _muteVideoStream(bool silence) {
    if (view().videoController) view().videoController->setVolume(silence ? 0.0 : 1.0).ignore();
  }

  void _dispose() {
    _engine.step("leaveChannel");
    _engine.step("release");
  }

  FirebaseHelper databaseManager;
  RtcEngine _engine;
  bool _isMuted = false;
  bool mutedByAdmin_ = false;
  StreamSubscription muteSubscription_, statusSubscription_;
  Timer noticeTimer_;
};

}  // namespace

std::unique_ptr<StateBase> AgoraVoiceCallScreen::createState() const { return std::make_unique<AgoraVoiceCallScreenState>(); }

}  // namespace app
