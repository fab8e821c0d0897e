/*
 * Turns the double-tap states of OnPlayerControlsBloc into ten-second seeks and shows a running
 * total on the side that was tapped. The seek is sent at once, and the debouncer delays only the
 * clearing of the label. Each side has its own SeekSide, so taps on one half neither add to nor
 * clear the other's count.
 */
#include "app/ui/video_player/on_player_seek_controls.h"

#include <fmt/format.h>

#include "app/blocs/on_player_controls/on_player_controls_bloc.h"
#include "app/helpers/debouncer.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;
using namespace std::chrono_literals;

namespace app {

namespace {

constexpr auto kStep = 10s;

// One half of the overlay: the seconds its taps have sought and whether they show.
struct SeekSide {
  int secondsSought = 0;
  // Not reset together with secondsSought: it keeps the last total until the next tap on this side
  // overwrites it.
  int shownSeconds = 0;
  bool visible = false;
  Debouncer debouncer{1s};
};

class OnPlayerSeekControlsState final : public State<OnPlayerSeekControls> {
 public:
  ViewRef build(BuildContext&) override {
    auto overlay = IgnorePointer({.child = Padding({.padding = EdgeInsets::all(40),
                                                    .child = Row({.children = {Expanded({.child = indicator(backward_, "-", "fast_rewind_sharp")}),
                                                                               Expanded({.child = indicator(forward_, "+", "fast_forward_sharp")})}})})});
    return BlocListener<OnPlayerControlsBloc>(
        [this](BuildContext&, const OnPlayerControlsState& state) {
          if (std::holds_alternative<SeekForwardState>(state)) _seekForward();
          if (std::holds_alternative<SeekBackwardState>(state)) _seekBackward();
        },
        overlay);
  }

  // Cancels the pending clears, whose callbacks refer to this state and its two sides.
  void dispose() override {
    backward_.debouncer.cancel();
    forward_.debouncer.cancel();
  }

  void _seekBackward() {
    const auto& controller = view().controller;
    // Clamped at the start: from 4 s the target is -6 s, so the seek goes to 0.
    const auto target = controller->value().position - kStep;
    controller->seekTo(target < Duration::zero() ? Duration::zero() : target).ignore();
    counted(backward_);
  }

  void _seekForward() {
    const auto& controller = view().controller;
    const auto target = controller->value().position + kStep;
    const auto duration = controller->value().duration;
    // Clamped at the end: at 95 s of a 100 s video the target of 105 s becomes 100 s.
    controller->seekTo(duration < target ? duration : target).ignore();
    counted(forward_);
  }

 private:
  void counted(SeekSide& side) {
    // Taps that come before the clear add up, so three in a row show 10, 20 and then 30 secs.
    setState([&side] {
      side.secondsSought += static_cast<int>(kStep.count());
      side.shownSeconds = side.secondsSought;
      side.visible = true;
    });
    // Capturing `side` by reference works because both sides are members of this state and live as
    // long as it does. Zeroing secondsSought makes the next tap start again from 10.
    side.debouncer.call([this, &side] {
      if (!mounted()) return;
      setState([&side] {
        side.secondsSought = 0;
        side.visible = false;
      });
    }).ignore();
  }

  ViewRef indicator(const SeekSide& side, const char* sign, const char* icon) {
    ViewRef content = Stack({.alignment = Alignments::center,
                             .children = {Icon(IconData{0, "MaterialIcons", icon}, {.size = 110, .color = Color(0x80616161)}),
                                          Text(fmt::format("{}{} secs", sign, side.shownSeconds),
                                               {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::w600}})}});
    // The label appears almost at once, in 20 ms, and takes 150 ms for the change back.
    return AnimatedOpacity({.opacity = side.visible ? 1.0 : 0.0,
                            .animation = {.duration = side.visible ? 20ms : 150ms},
                            .child = side.visible ? content : SizedBox::shrink()});
  }

  SeekSide backward_, forward_;
};

}  // namespace

std::unique_ptr<StateBase> OnPlayerSeekControls::createState() const { return std::make_unique<OnPlayerSeekControlsState>(); }

}  // namespace app
