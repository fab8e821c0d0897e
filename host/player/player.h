#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/player/audio_sink.h"
#include "host/player/playback_state.h"
#include "host/player/player_options.h"
#include "host/player/resource.h"
#include "host/player/video_sink.h"

namespace host::player {

class Session;
struct SessionEvent;

struct PlayerOutputs {
  std::shared_ptr<VideoSink> video{};  // none: pictures are decoded and timed but not shown
  std::shared_ptr<AudioSink> audio{};  // none: a silent sink
};

// The media player the video view drives. All of its operations, its listener and the seek
// completions run on the owner's thread; demuxing and decoding run on the player's own
// threads, which report back through `post` (a task poster into the owner's loop, callable
// from any thread — see loop_poster.h).
class Player {
 public:
  using Task = std::function<void()>;
  using Poster = std::function<void(Task)>;
  using Listener = std::function<void(const PlayerEvent&)>;
  using SeekCompletion = std::function<void(bool finished)>;

  Player(PlayerOptions options, Poster post, PlayerOutputs outputs = {});
  // Stops playback and joins every thread before returning.
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void setListener(Listener listener) { listener_ = std::move(listener); }

  // Replaces the item with the resource's definition `definitionIndex`. With `start` the item
  // is opened at once (and plays once open when the options say autoplay); otherwise it is
  // opened by the first `play`.
  void setResource(Resource resource, std::size_t definitionIndex = 0, bool start = true);
  void play();
  void pause();
  // Moves to `seconds` (clamped to the item). The completion gets true when the new position
  // is shown, false when a later seek, a reset or a failure came first.
  void seek(double seconds, SeekCompletion completion = {});
  // Stops playback and releases the item; the state becomes stopped.
  void reset();
  // Playback speed (item seconds per second, greater than 0); the sound keeps its pitch. Stays
  // for later items.
  void setRate(double rate);
  double rate() const { return rate_; }
  // Sound gain from 0 to 1; stays for later items.
  void setVolume(double volume);
  double volume() const { return volume_; }

  PlaybackState state() const { return state_; }
  bool isPlaying() const { return state_ == PlaybackState::playing; }
  double currentTime() const;
  double duration() const { return duration_; }
  const std::optional<Resource>& resource() const { return resource_; }
  const Definition* definition() const;
  const std::string& errorMessage() const { return error_; }
  const PlayerOptions& options() const { return options_; }

 private:
  enum class Intent { play, pause };
  struct PendingSeek {
    std::uint64_t serial;
    SeekCompletion completion;
  };

  void open();
  void closeSession();
  void onSessionEvent(std::uint64_t session, const SessionEvent& event);
  void setState(PlaybackState state);
  void restingState();
  void fail(std::string message);
  void settleSeek(bool finished);
  void emit(const PlayerEvent& event);

  PlayerOptions options_;
  Poster post_;
  PlayerOutputs outputs_;
  Listener listener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  std::optional<Resource> resource_;
  std::size_t definitionIndex_ = 0;
  std::unique_ptr<Session> session_;
  std::uint64_t sessionId_ = 0;
  bool opened_ = false;
  Intent intent_ = Intent::play;
  std::optional<PendingSeek> pendingSeek_;
  PlaybackState state_ = PlaybackState::idle;
  double duration_ = 0;
  std::string error_;
  double rate_ = 1;
  double volume_ = 1;
};

}  // namespace host::player
