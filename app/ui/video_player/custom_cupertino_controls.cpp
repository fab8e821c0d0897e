/*
 * Draws the controls over a video and turns taps, drags and pointer entry into commands. The state
 * keeps the controller's last value in latest_: the play, skip and mute handlers decide from that
 * copy and command the controller, whose changes come back through _updateState and cause a
 * rebuild. hidden_ fades the bars and the centre together, and hideTimer_ sets it after a quiet
 * spell. Other timers delay the spinner, reveal the controls at the start and after a full-screen
 * change, and restore the speed after a skip.
 */
#include "app/ui/video_player/custom_cupertino_controls.h"

#include <cmath>

#include <fmt/format.h>

#include <limits>

#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/ui/material_icon.h"
#include "app/ui/video_player/player_controls_rules.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;
namespace rules = app::player_controls;

namespace app {

namespace {

using std::chrono::duration_cast;
using Millis = std::chrono::milliseconds;

constexpr auto kHideAfter = std::chrono::seconds(3);
// The sheet lists the speeds in this order. Each is a multiple of a quarter, which a double holds
// exactly, so the current one can be found with ==.
const std::vector<double> kSpeeds{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};

// The cast drops what is below a millisecond: 1999 microseconds become 1 ms.
Millis millis(Duration d) { return duration_cast<Millis>(d); }

// The speed sheet: the speeds, the current one ticked; closed with the chosen one.
class PlaybackSpeedDialog final : public StatelessView {
 public:
  explicit PlaybackSpeedDialog(double selected) : selected(selected) {}
  double selected;
  ViewRef build(BuildContext& context) const override {
    Views rows;
    for (double speed : kSpeeds) {
      // At least one decimal digit: "1.0", "2.0", "0.25".
      std::string label = speed == std::floor(speed) ? fmt::format("{:.1f}", speed) : fmt::format("{}", speed);
      // Each handler captures its own copy of the speed, and popping with it hands the value to
      // whoever awaits the sheet. The slot 30 wide is kept without a tick too, so the labels line
      // up.
      rows.push_back(GestureDetector(
          {.onTap = [&context, speed] { Navigator::of(context).pop(speed); },
           .child = Padding({.padding = EdgeInsets::symmetric(20, 12),
                             .child = Row({.children = {SizedBox({.width = 30,
                                                                  .child = speed == selected ? ViewRef(Icon(Icons::check, {.size = 18}))
                                                                                             : ViewRef(SizedBox::shrink())}),
                                                        Text(label, {.style = TextStyle{.fontSize = 16}})}})})}));
    }
    return Column({.mainAxisSize = MainAxisSize::min, .children = std::move(rows)});
  }
};

}  // namespace

std::unique_ptr<StateBase> CustomCupertinoControls::createState() const { return std::make_unique<CustomCupertinoControlsState>(); }

void CustomCupertinoControlsState::initState() {
  controller_ = view().controller;
  // Without a controller latest_ keeps its default and the command methods return early. With one,
  // the current value is read first, so the first build need not wait for a change to be reported.
  if (controller_) {
    latest_ = controller_->value();
    listening_ = controller_->addListener([this] { _updateState(); });
    if (latest_.isPlaying) _startHideTimer();
  }
  // Shows the controls 200 ms after the start. For a video already playing, the 3-second timer
  // started above then hides them about 2.8 seconds later.
  initTimer_ = Timer::oneShot(std::chrono::milliseconds(200), [this] {
    if (mounted()) setState([this] { hidden_ = false; });
  });
}

void CustomCupertinoControlsState::dispose() {
  // Ending the subscription first means no controller change can start a new buffering timer while
  // the timers are being cancelled. Their callbacks would otherwise reach a state that is gone.
  listening_.cancel();
  hideTimer_.cancel();
  fullScreenTimer_.cancel();
  initTimer_.cancel();
  bufferingTimer_.cancel();
  speedTimer_.cancel();
}

void CustomCupertinoControlsState::_updateState() {
  if (!mounted() || !controller_) return;
  // While buffering lasts, a timer already running is left alone. Frequent updates therefore do
  // not keep putting the spinner off.
  const auto& next = controller_->value();
  // The spinner shows only when buffering lasts past the player's delay.
  if (next.isBuffering && !bufferingTimer_.isActive() && !displayBusyIndicator_)
    bufferingTimer_ = Timer::oneShot(view().bufferingDelay, [this] {
      if (mounted()) setState([this] { displayBusyIndicator_ = true; });
    });
  // One value without buffering drops the pending timer, so a stall shorter than the delay shows
  // no spinner. The flag can be set directly because the setState below rebuilds anyway.
  if (!next.isBuffering) {
    bufferingTimer_.cancel();
    displayBusyIndicator_ = false;
  }
  setState([this, next] { latest_ = next; });
}

// Does not cancel a timer already pending, so a caller that may have one running has to cancel it
// first.
void CustomCupertinoControlsState::_startHideTimer() {
  hideTimer_ = Timer::oneShot(kHideAfter, [this] {
    if (mounted()) setState([this] { hidden_ = true; });
  });
}

void CustomCupertinoControlsState::_cancelAndRestartTimer() {
  hideTimer_.cancel();
  // This flips the visibility and does not merely restart the clock. Hidden controls appear and
  // get a new 3 seconds; visible ones vanish and no timer is started.
  setState([this] { hidden_ = !hidden_; });
  if (!hidden_) _startHideTimer();
}

void CustomCupertinoControlsState::_playPause() {
  if (!controller_) return;
  if (latest_.isPlaying) {
    // Pausing shows the controls and stops the timer, so they stay up while the video is paused.
    setState([this] { hidden_ = false; });
    hideTimer_.cancel();
    controller_->pause().ignore();
    return;
  }
  _cancelAndRestartTimer();
  if (!latest_.isInitialized) {
    // The callback holds its own shared pointer, which keeps the controller alive until
    // initialising ends. Play follows only on success, and a failure is dropped here.
    auto controller = controller_;
    controller_->initialize().then([controller] { controller->play().ignore(); }, [](std::exception_ptr) {});
    return;
  }
  // The one-second floor keeps a video of unknown length from counting as finished: position 0 and
  // duration 0 pass the first test but fail the second, so it simply plays.
  const bool finished = latest_.position >= latest_.duration && latest_.duration >= std::chrono::seconds(1);
  if (finished) {
    auto controller = controller_;
    // Playing waits for the seek to complete, so the replay starts from the beginning and not from
    // the end.
    controller_->seekTo(Duration::zero()).then([controller] { controller->play().ignore(); }, [](std::exception_ptr) {});
  } else {
    controller_->play().ignore();
  }
}

void CustomCupertinoControlsState::reapplySpeedLater() {
  auto controller = controller_;
  const double speed = selectedSpeed_;
  // Callers have already made sure that the controller is not null. The captured pointer keeps the
  // object alive but not usable, hence the check for disposal when the timer fires.
  speedTimer_ = Timer::oneShot(std::chrono::seconds(1), [controller, speed] {
    if (!controller->isDisposed()) controller->setPlaybackSpeed(speed).ignore();
  });
}

void CustomCupertinoControlsState::_skipBack() {
  if (!controller_) return;
  _cancelAndRestartTimer();
  // The target is worked out from the last reported position, and the rules choose how far to go.
  controller_->seekTo(rules::skipBack(millis(latest_.position))).ignore();
  reapplySpeedLater();
}

void CustomCupertinoControlsState::_skipForward() {
  if (!controller_) return;
  _cancelAndRestartTimer();
  // The duration goes along with the position, so the rules know where the video ends.
  controller_->seekTo(rules::skipForward(millis(latest_.position), millis(latest_.duration))).ignore();
  reapplySpeedLater();
}

void CustomCupertinoControlsState::_toggleMute() {
  if (!controller_) return;
  _cancelAndRestartTimer();
  // The rules return both the volume to set and the one to remember. The latter is stored at once,
  // ready for the next toggle, while latest_.volume and the icon change only when the controller
  // reports back.
  const auto next = rules::toggleMute(latest_.volume, latestVolume_);
  latestVolume_ = next.remembered;
  controller_->setVolume(next.volume).ignore();
}

void CustomCupertinoControlsState::_onExpandCollapse() {
  // Hiding comes first for a reason: the timer below calls a method that flips hidden_, so it must
  // be true by then for the controls to reappear after 300 ms.
  setState([this] { hidden_ = true; });
  if (view().onToggleFullScreen) view().onToggleFullScreen();
  fullScreenTimer_ = Timer::oneShot(std::chrono::milliseconds(300), [this] {
    if (mounted()) _cancelAndRestartTimer();
  });
}

void CustomCupertinoControlsState::_onSpeedButtonTap() {
  // The controls must not time out behind the open sheet. The timer starts again when the sheet
  // closes, if the video is playing.
  hideTimer_.cancel();
  const double current = selectedSpeed_;
  BottomSheetHelper sheets;
  auto chosen = sheets.showCustomBottomSheet<double>(context(), false, [current](BuildContext&) -> ViewRef {
    return std::make_shared<PlaybackSpeedDialog>(current);
  });
  // A weak pointer, so that a sheet left open does not keep the controller alive.
  auto alive = std::weak_ptr<media::VideoPlayerController>(controller_);
  chosen.then([this, alive](std::optional<double> speed) {
    // The state may have been removed while the sheet was open, so this test precedes any use of
    // its members.
    if (!mounted()) return;
    // A dismissed sheet brings no value and leaves the speed as it was. A chosen one is also
    // remembered, since reapplySpeedLater sets it again after a skip.
    if (speed) {
      if (auto controller = alive.lock()) controller->setPlaybackSpeed(*speed).ignore();
      selectedSpeed_ = *speed;
    }
    if (latest_.isPlaying) _startHideTimer();
  });
}

void CustomCupertinoControlsState::doubleTap() {
  // The x position was stored by the onTapUp handler in build, and the rules turn it and the
  // screen width into a side. The seek itself is left to the bloc.
  const double width = MediaQuery::of(context()).size.width;
  auto& bloc = context().read<OnPlayerControlsBloc>();
  if (rules::doubleTapSide(lastTapX_, width) == rules::DoubleTapSide::forward)
    bloc.add(SeekForward{});
  else
    bloc.add(SeekBackward{});
}

ViewRef CustomCupertinoControlsState::build(BuildContext& context) {
  const auto& options = view();
  // An error replaces the whole overlay, bars and tap handling included. The view's own error view
  // takes precedence over the plain icon.
  if (latest_.hasError()) {
    if (options.errorView) return options.errorView;
    return Center({.child = Icon(Icons::error, {.size = 42, .color = Colors::white})});
  }
  const Size screen = MediaQuery::of(context).size;
  // A square screen counts as portrait and gets the narrower side padding of 16.
  const bool landscape = screen.width > screen.height;
  const double barHeight = rules::barHeight(screen);
  const double sidePadding = landscape ? 24 : 16;
  const Color icon = options.iconColor;
  // The helper lambdas capture build's locals by reference, so they may be used only during this
  // call. The callbacks passed to them capture just this, as they run later.
  auto button = [&](IconData glyph, double size, std::function<void()> onPressed, std::string tooltip) -> ViewRef {
    return IconButton({.onPressed = std::move(onPressed), .color = icon, .iconSize = size, .tooltip = std::move(tooltip),
                       .child = Icon(std::move(glyph), {.size = size, .color = icon})});
  };
  auto bar = [&](const char* name, Views children) -> ViewRef {
    return Container({.key = ValueKey<std::string>(name),
                      .height = barHeight,
                      .decoration = BoxDecoration{.color = Color(options.backgroundColor), .borderRadius = BorderRadius::circular(10)},
                      .child = Row({.children = std::move(children)})});
  };
  const TextStyle timeStyle{.color = Colors::white, .fontSize = 12};
  const Millis position = millis(latest_.position), duration = millis(latest_.duration);

  Views topChildren;
  if (options.allowFullScreen)
    topChildren.push_back(Padding({.padding = EdgeInsets::symmetric(sidePadding, 0),
                                   .child = button(materialIcon(options.isFullScreen ? "fullscreen_exit" : "fullscreen"), 16,
                                                   [this] { _onExpandCollapse(); }, "Full screen")}));
  // The spacer keeps the mute button at the right edge even when the full-screen button is left
  // out.
  topChildren.push_back(Spacer(SpacerOptions{}));
  topChildren.push_back(Padding({.padding = EdgeInsets::symmetric(sidePadding, 0),
                                 .child = button(materialIcon(latest_.volume > 0 ? "volume_up" : "volume_off"), 16,
                                                 [this] { _toggleMute(); }, "Mute")}));

  // The slider works in milliseconds, so a 90-second video runs from 0 to 90000. A position past
  // the end is held to the duration, and the maximum is at least 1, so a duration of 0 still gives
  // a valid range with the thumb at 0.
  Views bottom{button(materialIcon("replay"), 18, [this] { _skipBack(); }, "Back 15 seconds"),
               button(latest_.isPlaying ? Icons::pause : Icons::playArrow, 18, [this] { _playPause(); }, "Play"),
               button(materialIcon("forward"), 18, [this] { _skipForward(); }, "Forward 15 seconds"),
               Text(rules::formatPosition(position), {.style = timeStyle}),
               Expanded({.child = Slider({.value = static_cast<double>(std::min(position, duration).count()),
                                          .min = 0,
                                          .max = std::max<double>(1, static_cast<double>(duration.count())),
                                          .onChangeStart = [this](double) {
                                            // While the flag is set the centre play button stays
                                            // away, and the controls do not time out under the
                                            // finger. onChangeEnd undoes both.
                                            dragging_ = true;
                                            hideTimer_.cancel();
                                          },
                                          .onChanged = [this](double value) {
                                            hideTimer_.cancel();
                                            // Each movement of the thumb seeks at once, without
                                            // waiting for the release.
                                            if (controller_) controller_->seekTo(Millis(static_cast<std::int64_t>(value))).ignore();
                                          },
                                          .onChangeEnd = [this](double) {
                                            dragging_ = false;
                                            _startHideTimer();
                                          }})}),
               Text(rules::formatRemaining(position, duration), {.style = timeStyle})};
  // A live stream gets a new list without skip buttons, slider or times. The replacement has to
  // precede the two additions below, which would be lost with the old list.
  if (options.isLive)
    bottom = Views{button(latest_.isPlaying ? Icons::pause : Icons::playArrow, 18, [this] { _playPause(); }, "Play"),
                   Text("LIVE", {.style = TextStyle{.color = Colors::white, .fontSize = 12, .fontWeight = FontWeight::bold}}),
                   Spacer(SpacerOptions{})};
  if (options.allowPlaybackSpeedChanging) bottom.push_back(button(materialIcon("speed"), 18, [this] { _onSpeedButtonTap(); }, "Speed"));
  if (!options.optionEntries.empty())
    bottom.push_back(button(materialIcon("more_vert"), 18,
                            [this] {
                              // The view and context are read when the button is tapped, since
                              // build's own parameter and locals are gone by then.
                              hideTimer_.cancel();
                              if (view().optionsBuilder) view().optionsBuilder(this->context(), view().optionEntries);
                            },
                            "Options"));

  ViewRef centre;
  if (displayBusyIndicator_) {
    centre = Center({.child = CircularProgressIndicator()});
  } else {
    // The large play button needs the option, a video that is not playing and no drag in progress.
    // The spinner, when shown, takes the place of this whole layer.
    const bool showCentrePlay = options.showPlayButton && !latest_.isPlaying && !dragging_;
    centre = GestureDetector({.onTap = [this] {
                                // During playback a tap flips the controls. Otherwise it only
                                // shows them and starts no timer, so they stay.
                                if (latest_.isPlaying) {
                                  _cancelAndRestartTimer();
                                } else {
                                  hideTimer_.cancel();
                                  setState([this] { hidden_ = false; });
                                }
                              },
                              .child = Container({.color = Color(0x00000000),
                                                  .child = Center({.child = showCentrePlay ? button(Icons::playArrow, 42, [this] { _playPause(); }, "Play")
                                                                                 : ViewRef(SizedBox::shrink())})})});
  }
  auto fading = [&](ViewRef child) -> ViewRef {
    // Opacity alone would leave invisible buttons able to take taps. With pointers ignored, a tap
    // on hidden controls reaches the outer detector, which brings them back.
    return IgnorePointer({.enabled = hidden_,
                          .child = AnimatedOpacity({.opacity = hidden_ ? 0.0 : 1.0,
                                                    .animation = {.duration = std::chrono::milliseconds(300)},
                                                    .child = std::move(child)})});
  };
  ViewRef bars = Column({.children = {Padding({.padding = EdgeInsets{5, 5, 5, 0}, .child = fading(bar("player-top-bar", std::move(topChildren)))}),
                                      Spacer(SpacerOptions{}),
                                      Padding({.padding = EdgeInsets::all(5), .child = fading(bar("player-bottom-bar", std::move(bottom)))})}});
  // Pointer entry sets the controls visible instead of flipping them, and cancels the old timer
  // before starting a full 3 seconds. In the stack the bars come after the centre layer and so lie
  // on top of it, which keeps their buttons within reach.
  return MouseRegion({.onEnter = [this] {
                        hideTimer_.cancel();
                        setState([this] { hidden_ = false; });
                        _startHideTimer();
                      },
                      .child = GestureDetector({.onTap = [this] { _cancelAndRestartTimer(); },
                                                .onTapUp = [this](const TapDetails& tap) { lastTapX_ = tap.localPosition.dx; },
                                                .onDoubleTap = [this] { doubleTap(); },
                                                .child = Stack({.children = {Positioned::fill(fading(centre)), Positioned::fill(bars)}})})});
}

}  // namespace app
