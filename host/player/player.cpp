/*
 * Drives one session at a time for the chosen resource and turns its reports into states and
 * events for the listener. Calls such as play and seek act on the session directly; its answers
 * return through post_ to onSessionEvent, tagged with a session id so that leftovers of a closed
 * session are dropped. intent_ remembers play or pause through opening and seeking, and
 * restingState applies it afterwards. At most one seek is pending, and settleSeek answers its
 * completion.
 */
#include "host/player/player.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "host/player/console.h"
#include "host/player/play_state_observer.h"
#include "host/player/session.h"

extern "C" {
#include <libavutil/log.h>
}

namespace host::player {

namespace {
// Merges several lambdas into one callable, from which std::visit picks the overload for the
// event's type.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

std::string_view toString(PlaybackState state) {
  switch (state) {
    case PlaybackState::idle: return "idle";
    case PlaybackState::playing: return "playing";
    case PlaybackState::paused: return "paused";
    case PlaybackState::seeking: return "seeking";
    case PlaybackState::finished: return "finished";
    case PlaybackState::stopped: return "stopped";
    case PlaybackState::failed: return "failed";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown";
}

Player::Player(PlayerOptions options, Poster post, PlayerOutputs outputs)
    : options_(std::move(options)), post_(std::move(post)), outputs_(std::move(outputs)) {
  // FFmpeg's own informational lines carry whole addresses (tokens included): keep them out.
  av_log_set_level(options_.logLevel == LogLevel::debug ? AV_LOG_WARNING : AV_LOG_ERROR);
}

// Releases the session, then answers a pending seek with false. The empty state tells the observer
// that this player has ended; the listener hears nothing.
Player::~Player() {
  closeSession();
  settleSeek(false);
  reportPlayState(*this, std::nullopt);
}

// Null without a resource or with an index past its definitions. open dereferences the result
// unchecked, so its callers test it first.
const Definition* Player::definition() const {
  if (!resource_ || definitionIndex_ >= resource_->definitions.size()) return nullptr;
  return &resource_->definitions[definitionIndex_];
}

void Player::setResource(Resource resource, std::size_t definitionIndex, bool start) {
  closeSession();
  settleSeek(false);
  resource_ = std::move(resource);
  definitionIndex_ = definitionIndex;
  duration_ = 0;
  error_.clear();
  // Has to be set before open, which derives startPaused from it.
  intent_ = options_.autoplay ? Intent::play : Intent::pause;
  setState(PlaybackState::idle);
  if (!definition()) {
    const std::string message =
        fmt::format("resource \"{}\" has no definition {}", resource_->name, definitionIndex);
    Console(options_.logLevel).error(message);
    fail(message);
    return;
  }
  // With `start` false the item stays idle until play opens it.
  if (start) open();
}

void Player::open() {
  closeSession();
  const Definition& item = *definition();
  error_.clear();
  // closeSession has just raised the id, so no earlier session's reports carry this one.
  const std::uint64_t id = sessionId_;
  // Carries each report through post_ to the owner's thread. The weak pointer tells the task
  // whether the player still exists, but does not keep it alive during the call, so posted tasks
  // must run on the thread that destroys the player.
  auto notify = [post = post_, alive = std::weak_ptr<int>(alive_), this, id](SessionEvent event) {
    post([alive, this, id, event = std::move(event)] {
      if (alive.lock()) onSessionEvent(id, event);
    });
  };
  session_ = std::make_unique<Session>(Session::Setup{
      .url = item.url,
      .item = item.options,
      .options = options_,
      .video = outputs_.video,
      .audio = outputs_.audio,
      .startPaused = intent_ == Intent::pause,
      .volume = volume_,
      .notify = std::move(notify),
  });
  // The setup has no rate, so one chosen earlier is passed on here.
  session_->setRate(rate_);
  setState(PlaybackState::idle);
}

void Player::closeSession() {
  session_.reset();
  ++sessionId_;  // reports of the old session still queued are ignored
  opened_ = false;
}

void Player::play() {
  intent_ = Intent::play;
  // Without a session, as after a failure, play opens the item afresh. After reset there is no
  // definition left and nothing happens.
  if (!session_) {
    if (definition()) open();
    return;
  }
  session_->setPaused(false);
  // A finished item starts again from 0. While idle or seeking the state is left alone;
  // restingState picks up the new intent later.
  if (state_ == PlaybackState::finished) {
    seek(0);
  } else if (state_ == PlaybackState::paused) {
    setState(PlaybackState::playing);
  }
}

void Player::pause() {
  intent_ = Intent::pause;
  if (session_) session_->setPaused(true);
  if (state_ == PlaybackState::playing) setState(PlaybackState::paused);
}

void Player::seek(double seconds, SeekCompletion completion) {
  // A newer seek replaces the pending one, whose completion gets false.
  settleSeek(false);
  if (!session_ || !std::isfinite(seconds)) {
    if (completion) post_([completion = std::move(completion)] { completion(false); });
    return;
  }
  // With a duration of 60, a seek to 75 goes to 60 and one to -5 goes to 0. An unknown duration
  // (0) sets no upper limit.
  double target = std::max(0.0, seconds);
  if (duration_ > 0) target = std::min(target, duration_);
  // The session's serial is kept to recognise the report that belongs to this seek.
  pendingSeek_ = PendingSeek{session_->seek(target), std::move(completion)};
  setState(PlaybackState::seeking);
}

void Player::reset() {
  closeSession();
  settleSeek(false);
  resource_.reset();
  duration_ = 0;
  error_.clear();
  setState(PlaybackState::stopped);
}

void Player::setRate(double rate) {
  if (!std::isfinite(rate) || rate <= 0) return;
  // Kept even without a session, so that the next open applies it.
  rate_ = rate;
  if (session_) session_->setRate(rate);
}

void Player::setVolume(double volume) {
  if (!std::isfinite(volume)) return;
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (session_) session_->setVolume(volume_);
}

double Player::currentTime() const {
  // Once finished, the full duration is reported whatever the clock says.
  if (state_ == PlaybackState::finished && duration_ > 0) return duration_;
  if (!session_ || !opened_) return 0;
  const double time = std::max(0.0, session_->currentTime());
  return duration_ > 0 ? std::min(time, duration_) : time;
}

void Player::onSessionEvent(std::uint64_t session, const SessionEvent& event) {
  if (session != sessionId_) return;
  // A report about a replaced seek carries an older serial and so cannot settle the newer one.
  auto seekMatches = [this](std::uint64_t serial) { return pendingSeek_ && pendingSeek_->serial == serial; };
  std::visit(Overloaded{
                 [&](const SessionOpened& opened) {
                   opened_ = true;
                   duration_ = opened.duration;
                   emit(ItemOpened{opened.duration, opened.width, opened.height, opened.hasAudio});
                   // A seek requested during opening keeps the state at seeking until its own
                   // report arrives.
                   if (!pendingSeek_) restingState();
                 },
                 [&](const SessionLanded& landed) {
                   if (!seekMatches(landed.serial)) return;
                   settleSeek(true);
                   restingState();
                 },
                 [&](const SessionSeekFailed& failed) {
                   if (!seekMatches(failed.serial)) return;
                   settleSeek(false);
                   restingState();
                 },
                 [&](const SessionProgress& progress) { emit(TimeChanged{progress.time}); },
                 [&](const SessionFinished&) {
                   if (pendingSeek_) return;  // a newer seek is on its way
                   // The state must change first, because currentTime returns the full duration
                   // only once finished.
                   setState(PlaybackState::finished);
                   emit(TimeChanged{currentTime()});
                 },
                 [&](const SessionFailed& failed) { fail(failed.message); },
             },
             static_cast<const SessionEvent::variant&>(event));
}

void Player::restingState() { setState(intent_ == Intent::play ? PlaybackState::playing : PlaybackState::paused); }

void Player::fail(std::string message) {
  closeSession();
  settleSeek(false);
  // Stored before the state changes, so that a listener told of the failure can already read the
  // message.
  error_ = std::move(message);
  setState(PlaybackState::failed);
  emit(PlaybackFailed{error_});
}

void Player::settleSeek(bool finished) {
  if (!pendingSeek_) return;
  SeekCompletion completion = std::move(pendingSeek_->completion);
  // Cleared before posting, so that a completion is answered only once.
  pendingSeek_.reset();
  // Always later, from the loop, so that a completion never runs inside the call that caused it.
  if (completion) post_([completion = std::move(completion), finished] { completion(finished); });
}

void Player::setState(PlaybackState state) {
  if (state == state_) return;
  // Updated before anyone is told, so that an observer or listener that asks the player sees the
  // new state. The observer hears of it first.
  state_ = state;
  reportPlayState(*this, state);
  emit(StateChanged{state});
}

void Player::emit(const PlayerEvent& event) {
  if (listener_) listener_(event);
}

}  // namespace host::player
