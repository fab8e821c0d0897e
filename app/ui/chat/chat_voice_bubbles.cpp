/*
 * Draws a voice message as a button, a seek bar and a counter, and plays it through an audio
 * player that is created on the first tap or seek. The base state does all the work, while its two
 * subclasses supply the address, the optional time, the assumed length and the colour. Taps and
 * seeks go out to the player; its position, length, state and end come back through stream
 * subscriptions and redraw the row.
 */
#include <chrono>

#include "app/helpers/logging.h"
#include "app/ui/chat/chat_bubbles.h"
#include "app/ui/material_icon.h"
#include "engine/core/stream.h"
#include "engine/media/audio_player.h"
#include "engine/widgets/widgets.h"

using namespace engine;

// The voice-message player of the chat bubbles: play and pause, a seek bar and a counter; the
// audio is opened from its address on the first play.
namespace app {

namespace {

using media::AudioPlayer;
using media::PlayerState;

// Part seconds are cut and minutes never roll over into hours: 65.9 s reads 01:05 and 5000 s reads
// 83:20.
std::string clock(Duration d) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
  return text;
}

class VoicePlayerState : public StateBase {
 public:
  VoicePlayerState(Duration assumedLength, bool onDarkCard) : assumedLength_(assumedLength), dark_(onDarkCard) {}

  void dispose() override {
    // The subscriptions go before the player, so that nothing it reports while closing reaches
    // this state.
    subscriptions_.clear();
    if (player_) player_->dispose().ignore();
  }

 protected:
  virtual const std::string& url() const = 0;
  virtual std::optional<std::string> time() const = 0;

  ViewRef build(BuildContext&) override {
    const Color colour = dark_ ? Colors::white : Colors::black;
    // The player's own length wins as soon as it is known.
    const Duration length = player_ && player_->duration() ? *player_->duration() : assumedLength_;
    // The seek bar needs a range above zero, so it spans at least one second.
    const double total = std::max(1.0, std::chrono::duration<double>(length).count());
    // Playback can run past an assumed length. At 7 s of an assumed 5 s the thumb waits at 5,
    // while the counter reads 00:07 / 00:05.
    const double at = std::min(total, std::chrono::duration<double>(position_).count());
    Views row{IconButton({.onPressed = [this] { toggle(); },
                          .color = colour,
                          .tooltip = playing_ ? "Pause" : "Play",
                          .child = Icon(materialIcon(playing_ ? "pause" : "play_arrow"))}),
              Expanded({.child = std::make_shared<Slider>(SliderOptions{.value = at, .min = 0, .max = total,
                                                                       .onChanged = [this](double to) { seek(to); }})}),
              Text(clock(position_) + " / " + clock(length), {.style = TextStyle{.color = colour, .fontSize = 12}})};
    Views column{SizedBox({.width = 220, .child = Row({.children = std::move(row)})})};
    if (auto shown = time()) column.push_back(Align({.alignment = Alignments::bottomRight,
                                                     .child = Text("  " + *shown, {.style = TextStyle{.color = colour, .fontSize = 11}})}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::end, .mainAxisSize = MainAxisSize::min, .children = std::move(column)});
  }

 private:
  // Play and seek both come through here, so either may be the first to create the player. The
  // early return keeps the streams from being listened to twice.
  void ensurePlayer() {
    if (player_) return;
    player_ = AudioPlayer::create();
    subscriptions_.push_back(player_->onPositionChanged().listen(guarded([this](Duration at) { setState([&] { position_ = at; }); })));
    // The new length is not stored: build() asks the player for it, so a plain redraw is enough.
    subscriptions_.push_back(player_->onDurationChanged().listen(guarded([this](Duration) { setState(); })));
    subscriptions_.push_back(player_->onPlayerStateChanged().listen(
        guarded([this](PlayerState state) { setState([&] { playing_ = state == PlayerState::playing; }); })));
    // The end puts the counter back to 00:00. opened_ stays set, so the next tap resumes the
    // player instead of opening the address again.
    subscriptions_.push_back(player_->onPlayerComplete().listen(guarded([this](bool) {
      setState([&] {
        playing_ = false;
        position_ = {};
      });
    })));
  }

  void toggle() {
    ensurePlayer();
    if (playing_) {
      player_->pause().ignore();
      return;
    }
    // playing_ is not set here; the button changes once the player reports that it is playing.
    auto started = opened_ ? player_->resume() : player_->play(AudioPlayer::urlSource(url()));
    // Set before the start has settled, so that another tap meanwhile resumes rather than opening
    // the address a second time. The error handler takes it back.
    opened_ = true;
    started.then([] {}, guarded([this](std::exception_ptr) {
      // A message whose audio cannot be opened stays playable: the next tap tries again.
      dLog("Error playing voice message: " + url());
      opened_ = false;
      setState([&] { playing_ = false; });
    }));
  }

  void seek(double seconds) {
    ensurePlayer();
    // The thumb moves at once, without waiting for the player to report the new position.
    position_ = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
    if (opened_) player_->seek(position_).ignore();
    setState();
  }

  Duration assumedLength_;
  bool dark_;
  std::shared_ptr<AudioPlayer> player_;
  std::vector<StreamSubscription> subscriptions_;
  Duration position_{};
  bool playing_ = false;
  bool opened_ = false;
};

// Until the audio's own length is known, the institute's bubble assumes 5 s and the student's
// 5000 s.
class AdminVoiceState final : public VoicePlayerState {
 public:
  AdminVoiceState() : VoicePlayerState(std::chrono::seconds(5), false) {}
  // Read from the current view at each call, so a replaced bubble plays its new address.
  const std::string& url() const override { return static_cast<const AdminVoiceChatBubble&>(*viewRef()).url; }
  std::optional<std::string> time() const override { return std::nullopt; }
};

class UserVoiceState final : public VoicePlayerState {
 public:
  UserVoiceState() : VoicePlayerState(std::chrono::seconds(5000), true) {}
  const std::string& url() const override { return static_cast<const UserVoiceChatBubble&>(*viewRef()).url; }
  std::optional<std::string> time() const override { return static_cast<const UserVoiceChatBubble&>(*viewRef()).time; }
};

}  // namespace

std::unique_ptr<StateBase> AdminVoiceChatBubble::createState() const { return std::make_unique<AdminVoiceState>(); }
std::unique_ptr<StateBase> UserVoiceChatBubble::createState() const { return std::make_unique<UserVoiceState>(); }

}  // namespace app
