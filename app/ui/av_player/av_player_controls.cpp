/*
 * Draws the playback controls as a stack of layers and turns taps and slider drags into controller
 * commands. Playback state lives in the shared AVPlayerController: commands go out to it, and its
 * notifications rebuild the layers with the new values. The state here holds only what is local to
 * the overlay: visibility, the drag in progress and the seek offset not yet sent. Delayed
 * callbacks hide the controls, hide the seek preview and send the collected seek. Building reads
 * the controller without a null check, so one must be set by then.
 */
#include "app/ui/av_player/av_player_controls.h"
#include "app/ui/material_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/widgets/widgets.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app {

namespace {

// Keyed by its label, so each of the centre buttons can be told apart.
ViewRef roundButton(const char* icon, double size, std::function<void()> onTap, std::string label) {
  // The label is copied into the key before it is moved into the icon, because designated
  // initializers run in the order written; the other way round the key would be made from a
  // moved-from string.
  return GestureDetector({.key = ValueKey<std::string>(label),
                          .onTap = std::move(onTap),
                          .child = Container({.padding = EdgeInsets::all(8),
                                              .decoration = BoxDecoration{.color = Color(0x80000000), .shape = BoxShape::circle},
                                              .child = Icon(materialIcon(icon), {.size = size, .color = Colors::white,
                                                                                 .semanticLabel = std::move(label)})})});
}

ViewRef redBadge(const char* text) {
  return Container({.padding = EdgeInsets::symmetric(8, 4),
                    .decoration = BoxDecoration{.color = Colors::red, .borderRadius = BorderRadius::circular(4)},
                    .child = Text(text, {.style = TextStyle{.color = Colors::white, .fontSize = 12, .fontWeight = FontWeight::bold}})});
}

// The gradient is dark at the outer edge and fades out towards the middle, which keeps white
// controls readable over a bright picture.
ViewRef shade(bool top) {
  const Color dark(0xB3000000);
  return Container({.height = 120,
                    .decoration = BoxDecoration{.gradient = LinearGradient{.colors = {dark, Colors::transparent},
                                                                            .begin = top ? Alignments::topCenter : Alignments::bottomCenter,
                                                                            .end = top ? Alignments::bottomCenter : Alignments::topCenter}}});
}

}  // namespace

std::unique_ptr<StateBase> AVPlayerControls::createState() const { return std::make_unique<AVPlayerControlsState>(); }

// Fractions are dropped and negative input counts as zero. 3725.9 becomes 3725: 1 hour, 125 / 60 =
// 2 minutes and 5 seconds, so "01:02:05"; 75 gives "01:15" and -3 gives "00:00".
std::string AVPlayerControls::_formatTime(double seconds) {
  const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
  const long long hours = whole / 3600, minutes = whole % 3600 / 60, secs = whole % 60;
  char text[32];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
  return text;
}

void AVPlayerControlsState::initState() {
  listenTo(view().controller);
  _showControlsTemporarily();
}

void AVPlayerControlsState::didUpdateView(const AVPlayerControls& old) {
  // A parent rebuild that passes the same controller keeps the current subscription.
  if (old.controller != view().controller) listenTo(view().controller);
}

// The callback changes nothing itself: the values are already in the controller, and the empty
// setState only asks for a rebuild. The new handle replaces the one for the previous controller; a
// null controller leaves an empty handle.
void AVPlayerControlsState::listenTo(const std::shared_ptr<AVPlayerController>& controller) {
  listening_ = controller ? controller->addListener([this] { setState([] {}); }) : ListenerHandle();
}

// The timer and debouncer callbacks capture this, so they must not run once the state is gone.
void AVPlayerControlsState::dispose() {
  hideTimer_.cancel();
  previewTimer_.cancel();
  _seekDebouncer.cancel();
  listening_ = ListenerHandle();
}

// Each call starts the three seconds over, so taps and slider moves keep the controls up. A timer
// that runs out during a drag leaves them visible; otherwise the slider would vanish under the
// finger.
void AVPlayerControlsState::_showControlsTemporarily() {
  setState([this] { controlsVisible = true; });
  hideTimer_ = Timer::oneShot(3s, [this] {
    if (mounted() && !isDragging) setState([this] { controlsVisible = false; });
  });
}

double AVPlayerControlsState::end() const {
  const auto& controller = *view().controller;
  return controller.isLive ? controller.seekableEnd : controller.duration;
}

// During a drag the thumb's own position is shown, so reports from the controller do not pull the
// slider away from the finger.
double AVPlayerControlsState::shownPosition() const { return isDragging ? dragPosition : view().controller->position; }

// Used for both the preview and the seek, so they share the same limits. It counts from the
// position reported by now, not the one at the first tap. With position 100 and a seekable range
// of 40 to 120, an offset of 30 gives 120 and one of -70 gives 40. The inner max keeps the upper
// bound from falling below the lower one, which std::clamp requires.
double AVPlayerControlsState::seekTarget() const {
  const auto& controller = *view().controller;
  return std::clamp(controller.position + seekOffset, controller.seekableStart,
                    std::max(controller.seekableStart, controller.seekableEnd));
}

// Adds the tap to a pending offset instead of seeking at once: two forward taps at position 100
// collect 20 and end in a single seek to 120, if that lies in the seekable range. Taps are ignored
// without rewinding or before the controller is initialized.
void AVPlayerControlsState::_handleSeekTap(int delta) {
  const auto controller = view().controller;
  if (!view().rewindEnabled || !controller || !controller->isInitialized) return;
  setState([&] {
    seekOffset += delta;
    showSeekPreview = true;
  });
  // Shorter than the debouncer's 800 ms, so after the last tap the preview normally goes before
  // the offset behind it is cleared.
  previewTimer_ = Timer::oneShot(700ms, [this] {
    if (mounted()) setState([this] { showSeekPreview = false; });
  });
  // The target is computed before the offset is cleared; in the other order the seek would go to
  // the current position.
  _seekDebouncer.call([this] {
    if (!mounted()) return;
    view().controller->seekTo(seekTarget()).ignore();
    setState([this] { seekOffset = 0; });
  }).ignore();
  _showControlsTemporarily();
}

// The controller changes isPlaying only after the command has completed, so the icon switches with
// its notification and not with the tap.
void AVPlayerControlsState::togglePlayback() {
  auto& controller = *view().controller;
  if (controller.isPlaying)
    controller.pause().ignore();
  else
    controller.play().ignore();
  _showControlsTemporarily();
}

ViewRef AVPlayerControlsState::_buildTopControls() {
  const bool fullScreen = view().isFullScreen;
  return Align({.alignment = Alignments::topRight,
                .child = Padding({.padding = EdgeInsets::all(8),
                                  .child = IconButton({.onPressed =
                                                           [this, fullScreen] {
                                                             // fullScreen is the mode this button was built in.
                                                             // The toggle runs first and may change the owner's
                                                             // flag, but the captured value still tells the
                                                             // listener the mode just entered.
                                                             if (view().onToggleFullScreen) view().onToggleFullScreen();
                                                             if (view().onFullScreenChanged) view().onFullScreenChanged(!fullScreen);
                                                           },
                                                       .color = Colors::white,
                                                       .tooltip = fullScreen ? "Exit full screen" : "Full screen",
                                                       .child = Icon(materialIcon(fullScreen ? "fullscreen_exit" : "fullscreen"),
                                                                     {.color = Colors::white})})})});
}

ViewRef AVPlayerControlsState::_buildCenterPlayButton() {
  const auto& controller = *view().controller;
  // Until the controller is initialized a spinner takes the place of all three buttons.
  if (!controller.isInitialized) return Center({.child = CircularProgressIndicator({.color = Colors::white})});
  return Center({.child = Row({.mainAxisAlignment = MainAxisAlignment::center,
                               .children = {roundButton("replay_10", 36, [this] { _handleSeekTap(-10); }, "Back 10 seconds"),
                                            SizedBox({.width = 40}),
                                            roundButton(controller.isPlaying ? "pause" : "play_arrow", 42,
                                                        [this] { togglePlayback(); }, controller.isPlaying ? "Pause" : "Play"),
                                            SizedBox({.width = 40}),
                                            roundButton("forward_10", 36, [this] { _handleSeekTap(10); }, "Forward 10 seconds")}})});
}

ViewRef AVPlayerControlsState::_buildProgressBar() {
  // The bar runs from 0 to end(): a live stream with seekableEnd 200 and position 150 shows 0.75.
  // While the length is still 0 the bar stays at 0 instead of dividing by it, and the clamp covers
  // a position past the end.
  const double length = end();
  const double value = length > 0 ? std::clamp(shownPosition() / length, 0.0, 1.0) : 0.0;
  return SizedBox({.height = 24,
                   .child = Slider({.value = value,
                                    .onChanged =
                                        [this, length](double next) {
                                          // The slider's 0 to 1 is turned back into seconds with
                                          // the length of this build: 0.5 of 200 is 100. Only the
                                          // local position moves here; no seek is sent until the
                                          // release.
                                          setState([&] {
                                            isDragging = true;
                                            dragPosition = next * length;
                                          });
                                          _showControlsTemporarily();
                                        },
                                    .onChangeEnd =
                                        [this, length](double next) {
                                          // One seek for the whole drag; clearing isDragging then
                                          // lets the bar follow the controller's position again.
                                          view().controller->seekTo(next * length).ignore();
                                          setState([this] { isDragging = false; });
                                        }})});
}

ViewRef AVPlayerControlsState::_buildBottomControls() {
  const auto& controller = *view().controller;
  const bool rewind = view().rewindEnabled;
  Views row{IconButton({.onPressed = [this] { togglePlayback(); },
                        .color = Colors::white,
                        .tooltip = controller.isPlaying ? "Pause" : "Play",
                        .child = Icon(materialIcon(controller.isPlaying ? "pause" : "play_arrow"), {.color = Colors::white})})};
  if (rewind)
    row.push_back(Text(AVPlayerControls::_formatTime(shownPosition()) + " / " + AVPlayerControls::_formatTime(end()),
                       {.style = TextStyle{.color = Colors::white, .fontSize = 12}}));
  else
    row.push_back(redBadge("LIVE"));
  row.push_back(Spacer(SpacerOptions{}));
  // Up to 10 seconds behind still counts as live: with seekableEnd 200 the badge shows at 185 but
  // not at 190. During a drag it goes by the thumb.
  if (rewind && controller.seekableEnd - shownPosition() > 10)
    row.push_back(GestureDetector({.onTap =
                                       [this] {
                                         view().controller->jumpToLive().ignore();
                                         _showControlsTemporarily();
                                       },
                                   .child = redBadge("GO LIVE")}));
  Views column;
  if (rewind) column.push_back(_buildProgressBar());
  column.push_back(SizedBox({.height = 8}));
  column.push_back(Row({.children = std::move(row)}));
  return Align({.alignment = Alignments::bottomCenter,
                .child = SafeArea({.child = Padding({.padding = EdgeInsets::all(16),
                                                     .child = Column({.mainAxisSize = MainAxisSize::min, .children = std::move(column)})})})});
}

// Later children of a Stack are painted over earlier ones, so the shades come first and lie under
// the buttons.
ViewRef AVPlayerControlsState::_buildControlsOverlay() {
  return Stack({.children = {Positioned({.left = 0, .top = 0, .right = 0, .child = shade(true)}),
                             Positioned({.left = 0, .right = 0, .bottom = 0, .child = shade(false)}),
                             _buildTopControls(), _buildCenterPlayButton(), _buildBottomControls()}});
}

ViewRef AVPlayerControlsState::_buildSeekPreview() {
  // Zero comes from taps that cancel out, such as +10 and -10, or from a seek sent while the
  // preview is still up.
  if (seekOffset == 0) return SizedBox::shrink();
  const bool forward = seekOffset > 0;
  const std::string offset = std::string(forward ? "+" : "-") + std::to_string(std::abs(seekOffset)) + "s";
  auto box = Container({.padding = EdgeInsets::symmetric(16, 10),
                        .decoration = BoxDecoration{.color = Color(0xCC000000),
                                                    .borderRadius = BorderRadius::circular(25),
                                                    .border = Border::all(BorderSide{.color = Color(0x4DFFFFFF), .width = 1})},
                        .child = Row({.mainAxisSize = MainAxisSize::min,
                                      .children = {Icon(materialIcon(forward ? "fast_forward" : "fast_rewind"),
                                                        {.size = 32, .color = Colors::white}),
                                                   SizedBox({.width = 8}),
                                                   Column({.mainAxisSize = MainAxisSize::min,
                                                           .children = {Text(offset, {.style = TextStyle{.color = Colors::white, .fontSize = 18,
                                                                                                          .fontWeight = FontWeight::bold}}),
                                                                        Text(AVPlayerControls::_formatTime(seekTarget()),
                                                                             {.style = TextStyle{.color = Colors::white, .fontSize = 12}})}})}})});
  // Only one side is pinned, so the box keeps its own width: forward sits 50 from the right edge,
  // back 50 from the left. Zero top and bottom give Center the full height.
  return Positioned({.left = forward ? std::optional<double>() : 50.0,
                     .top = 0,
                     .right = forward ? std::optional<double>(50.0) : std::nullopt,
                     .bottom = 0,
                     .child = Center({.child = box})});
}

ViewRef AVPlayerControlsState::_buildErrorOverlay() {
  const std::string message = view().controller->errorMessage.value_or("");
  return Container({.color = Color(0x8A000000),
                    .child = Center({.child = Column({.mainAxisSize = MainAxisSize::min,
                                                      .children = {Icon(materialIcon("error_outline"), {.size = 48, .color = Colors::white}),
                                                                   SizedBox({.height = 16}),
                                                                   Text(message.empty() ? "An error occurred" : message,
                                                                        {.style = TextStyle{.color = Colors::white},
                                                                         .textAlign = TextAlign::center})}})})});
}

ViewRef AVPlayerControlsState::build(BuildContext&) {
  // The transparent layer fills the area at the bottom of the stack, so a tap that no layer above
  // takes brings the controls back. The error lies under the controls, and the seek preview comes
  // last, over both, whether or not the controls are showing.
  Views layers{Positioned::fill(GestureDetector({.onTap = [this] { _showControlsTemporarily(); },
                                                 .child = Container({.color = Colors::transparent})}))};
  if (view().controller->errorMessage) layers.push_back(Positioned::fill(_buildErrorOverlay()));
  if (controlsVisible) layers.push_back(Positioned::fill(_buildControlsOverlay()));
  if (showSeekPreview) layers.push_back(_buildSeekPreview());
  return Stack({.children = std::move(layers)});
}

}  // namespace app
