/*
 * Opens one media item, reads its packets on a demuxer thread and feeds them through the queues to
 * one decoder thread per stream. Public calls only change the shared control state, the sink or a
 * pending seek; the demuxer picks the seek up between packets, repositions the input and sends a
 * flush mark ahead of the new packets. A serial number ties packets, marks and events to the seek
 * they belong to, so leftovers of an earlier position can be told apart. Results go to the owner
 * through notify, from the demuxer or decoder threads, with mutex_ released.
 */
#include "host/player/session.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "host/player/audio_decoder.h"
#include "host/player/media_input.h"
#include "host/player/video_decoder.h"

namespace host::player {

namespace {
// How often (in item time) the owner hears the position.
constexpr double kProgressStep = 0.25;
// Demuxers that land after the point asked for (HLS goes to the next keyframe) are asked again
// this much earlier, doubling up to the limit.
constexpr double kFirstBackOff = 2;
// The tries start 0, 2, 4, 8 and 16 s before the target; the one at 16 is taken as it lands,
// without reading ahead.
constexpr double kMaxBackOff = 16;
// How far past a seek point to look for the first keyframe.
constexpr int kMaxHeadPackets = 2000;
}  // namespace

// The later initialisers read setup_, not the moved-from parameter, so setup_ has to stay declared
// before them.
Session::Session(Setup setup)
    : setup_(std::move(setup)),
      console_(setup_.options.logLevel),
      control_(setup_.options.clock, setup_.startPaused),
      volume_(static_cast<float>(setup_.volume)),
      demuxThread_([this] { demux(); }) {}

// Stopping the control makes the input's interrupted callback return true, which ends a blocked
// read. Joining the demuxer is enough, because it joins the decoder threads itself.
Session::~Session() {
  control_.stop();
  queues_.close();
  if (demuxThread_.joinable()) demuxThread_.join();
}

// Shares the lock with the part of open that publishes the sink: a pause during opening is either
// read there from control_ or applied here to the sink, never lost between the two.
void Session::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  control_.setPaused(paused);
  if (activeSink_) activeSink_->pause(paused);
}

void Session::setVolume(double volume) {
  std::lock_guard lock(mutex_);
  volume_ = static_cast<float>(volume);
  if (activeSink_) activeSink_->setVolume(volume_);
}

// The new serial and the request are set under one lock, which ended also takes, so an end cannot
// be judged current halfway through. A request not yet picked up is overwritten: only the latest
// is performed.
std::uint64_t Session::seek(double target) {
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    serial = control_.beginSeek(target);
    pendingSeek_ = SeekRequest{serial, target};
  }
  // After the end of input the demuxer sleeps in waitForWake and would not see the request
  // otherwise.
  queues_.wake();
  return serial;
}

void Session::fail(const std::string& message) {
  console_.error(message);
  setup_.notify(SessionFailed{message});
}

void Session::demux() {
  try {
    open();
    readLoop();
  } catch (const InputError& error) {
    // Once stopped, an error is just the interrupted read coming back, so it is not reported.
    if (!control_.stopped()) fail(error.what());
  } catch (const std::exception& error) {
    if (!control_.stopped()) fail(fmt::format("playback stopped: {}", error.what()));
  }
  control_.stop();
  queues_.close();
  if (videoThread_.joinable()) videoThread_.join();
  if (audioThread_.joinable()) audioThread_.join();
}

void Session::open() {
  console_.debug(fmt::format("opening {}", loggable(setup_.url)));
  input_ = std::make_unique<MediaInput>(InputSettings{
      .url = setup_.url,
      .item = setup_.item,
      .ioTimeout = setup_.options.ioTimeout,
      .caFile = setup_.options.caFile,
      .quickOpen = setup_.options.quickOpen,
      .interrupted = [this] { return control_.stopped(); },
  });
  AVFormatContext& context = input_->context();
  videoIndex_ = av_find_best_stream(&context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  // Cleared before the audio search, which takes the video index as its related stream.
  if (setup_.options.audioOnly) videoIndex_ = -1;
  audioIndex_ = av_find_best_stream(&context, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
  if (videoIndex_ < 0 && audioIndex_ < 0) {
    throw InputError(fmt::format("{} has no audio or video", loggable(setup_.url)));
  }
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const bool used = static_cast<int>(i) == videoIndex_ || static_cast<int>(i) == audioIndex_;
    context.streams[i]->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }

  // Time 0 is the first picture (containers such as MPEG-TS start the sound a little earlier).
  origin_ = input_->startTime();
  if (videoIndex_ >= 0) {
    const AVStream& stream = *context.streams[videoIndex_];
    if (stream.start_time != AV_NOPTS_VALUE) origin_ = secondsOf(stream.start_time, stream.time_base, 0);
  }
  // One decoder leads: video when there is one, otherwise audio.
  auto setupFor = [&](bool leads) {
    return DecoderSetup{queues_, control_, *this, origin_, leads};
  };
  SessionOpened opened{.duration = input_->duration()};
  std::string error;
  if (videoIndex_ >= 0) {
    const AVStream& stream = *context.streams[videoIndex_];
    CodecPtr codec = openDecoder(stream, error, setup_.options.decoderThreads);
    if (!codec) throw InputError(fmt::format("{}: {}", loggable(setup_.url), error));
    video_ = std::make_unique<VideoDecoder>(stream, std::move(codec), setupFor(true), setup_.video);
    opened.width = stream.codecpar->width;
    opened.height = stream.codecpar->height;
    queues_.enable(StreamKind::video);
  }
  if (audioIndex_ >= 0) {
    const AVStream& stream = *context.streams[audioIndex_];
    CodecPtr codec = openDecoder(stream, error);
    if (codec) {
      audio_ = std::make_unique<AudioDecoder>(stream, std::move(codec), setupFor(!video_), setup_.audio, console_);
      std::lock_guard lock(mutex_);
      activeSink_ = &audio_->sink();
      activeSink_->pause(control_.paused());
      activeSink_->setVolume(volume_);  // before any of the item's sound is queued
      queues_.enable(StreamKind::audio);
      opened.hasAudio = true;
    } else if (!video_) {
      throw InputError(fmt::format("{}: {}", loggable(setup_.url), error));
    } else {
      // audio_ stays null here, so route drops the sound packets and ended does not wait for that
      // stream.
      console_.error(fmt::format("{}; playing without sound", error));
    }
  }
  if (control_.stopped()) return;
  setup_.notify(opened);
  // Queued before the decoder threads start, so the mark comes ahead of every packet.
  for (StreamKind kind : {StreamKind::video, StreamKind::audio}) {
    if (queues_.enabled(kind)) queues_.push(kind, FlushMark{});
  }
  if (video_) videoThread_ = std::thread([this] { video_->run(); });
  if (audio_) audioThread_ = std::thread([this] { audio_->run(); });
}

void Session::readLoop() {
  if (!input_) return;
  AVFormatContext& context = input_->context();
  PacketPtr packet = makePacket();
  bool ended = false;
  while (!control_.stopped()) {
    std::optional<SeekRequest> request;
    {
      std::lock_guard lock(mutex_);
      request.swap(pendingSeek_);
    }
    if (request) {
      if (performSeek(*request)) {
        ended = false;
      } else if (ended) {
        // performSeek has cleared the queues, old end marks included; without new ones under the
        // new serial the item would never finish.
        pushEnd();
      }
      continue;
    }
    if (ended) {
      queues_.waitForWake();
      continue;
    }
    queues_.waitForRoom();
    const int result = av_read_frame(&context, packet.get());
    // Checked before the result, so that a read interrupted by the stop is not taken for a failed
    // one.
    if (control_.stopped()) break;
    if (result < 0) {
      endOfInput(result);
      ended = true;
      continue;
    }
    if (auto kind = route(*packet)) {
      noteRead(*packet);
      queues_.push(*kind, QueuedPacket{readSerial_, std::move(packet)});
      packet = makePacket();
    } else {
      av_packet_unref(packet.get());
    }
  }
}

std::optional<StreamKind> Session::route(const AVPacket& packet) const {
  if (packet.stream_index == videoIndex_ && video_) return StreamKind::video;
  if (packet.stream_index == audioIndex_ && audio_) return StreamKind::audio;
  return std::nullopt;
}

void Session::noteRead(const AVPacket& packet) {
  const AVStream& stream = *input_->context().streams[packet.stream_index];
  const std::int64_t ts = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
  if (ts == AV_NOPTS_VALUE) return;
  // The maximum, because timestamps can step back between packets when pictures are reordered or
  // streams interleave.
  lastReadEnd_ = std::max(lastReadEnd_, secondsOf(ts + packet.duration, stream.time_base, origin_));
}

// Keeps the error instead of reporting it, so what is already queued still plays; ended announces
// it afterwards. For an item of 100 s the tolerance is 0.5 + 2 s: input whose last packet ends
// before 97.5 s counts as cut off.
void Session::endOfInput(int result) {
  const double duration = input_->duration();
  std::string error;
  if (result != AVERROR_EOF) {
    error = fmt::format("reading {} failed: {}", loggable(setup_.url), errorText(result));
  } else if (duration > 0 && lastReadEnd_ < duration - (0.5 + duration * 0.02)) {
    // The container promised more than there is: a cut-off download or file.
    error = fmt::format("{} ends early, at {:.1f} s of {:.1f} s", loggable(setup_.url), lastReadEnd_, duration);
  }
  if (!error.empty()) {
    console_.error(error);
    std::lock_guard lock(mutex_);
    readError_ = error;
  }
  pushEnd();
}

void Session::pushEnd() {
  for (StreamKind kind : {StreamKind::video, StreamKind::audio}) {
    if (queues_.enabled(kind)) queues_.push(kind, EndMark{readSerial_});
  }
}

// Reads up to the leading stream's first keyframe and returns its item time. The packets read are
// gone from the input, so they are kept in head for performSeek to queue. Empty on a read error, a
// stop, a keyframe without timestamp or too many packets.
std::optional<double> Session::readHead(std::vector<std::pair<StreamKind, PacketPtr>>& head) {
  AVFormatContext& context = input_->context();
  const StreamKind leading = video_ ? StreamKind::video : StreamKind::audio;
  // Pictures before the first keyframe cannot be decoded; they are left out.
  for (int read = 0; read < kMaxHeadPackets; ++read) {
    PacketPtr packet = makePacket();
    if (av_read_frame(&context, packet.get()) < 0 || control_.stopped()) return std::nullopt;
    auto kind = route(*packet);
    if (!kind) continue;
    if (*kind != leading) {
      head.emplace_back(*kind, std::move(packet));
      continue;
    }
    if (!(packet->flags & AV_PKT_FLAG_KEY)) continue;
    const AVStream& stream = *context.streams[packet->stream_index];
    const std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    head.emplace_back(*kind, std::move(packet));
    if (ts == AV_NOPTS_VALUE) return std::nullopt;
    return secondsOf(ts, stream.time_base, origin_);
  }
  return std::nullopt;
}

// For a target of 30 s with the keyframe found at 31.2 s, it asks again from 28, then 26, 22 and
// 14 s, until one lands at or before 30. The accurate mark then lets the decoders drop what
// precedes the target.
bool Session::performSeek(const SeekRequest& request) {
  AVFormatContext& context = input_->context();
  const bool accurate = setup_.options.accurateSeek;
  std::vector<std::pair<StreamKind, PacketPtr>> head;
  double backOff = 0;
  bool sought = false;
  for (;;) {
    const double from = std::max(0.0, request.target - backOff);
    // The container has its own zero: with origin_ 10.5, item second 4 is asked for as 14.5.
    const auto ts = static_cast<std::int64_t>(std::llround((from + origin_) * AV_TIME_BASE));
    // The target is also the upper bound, so the demuxer should land at or before it; the older
    // call is the fallback when this one fails.
    int result = avformat_seek_file(&context, -1, INT64_MIN, ts, ts, 0);
    if (result < 0) result = av_seek_frame(&context, -1, ts, AVSEEK_FLAG_BACKWARD);
    if (result < 0) break;
    sought = true;
    head.clear();
    if (!accurate || from <= 0 || backOff >= kMaxBackOff) break;
    // Too late, or no keyframe at all before the end: ask again from earlier.
    const std::optional<double> landed = readHead(head);
    if (control_.stopped() || (landed && *landed <= request.target + 1e-3)) break;
    backOff = backOff == 0 ? kFirstBackOff : backOff * 2;
  }
  // The order matters: old packets out, then the mark with the new serial, then the packets
  // already read.
  queues_.clear();
  readSerial_ = request.serial;
  // Seeking back from 90 to 10 s must not leave 90 as the furthest point read, or a later early
  // end would go unnoticed.
  lastReadEnd_ = sought ? request.target : lastReadEnd_;
  // Without a seek the decoders still need the new serial; they go on from where reading is.
  const FlushMark mark{.serial = request.serial, .dropBefore = request.target, .accurate = accurate && sought};
  for (StreamKind kind : {StreamKind::video, StreamKind::audio}) {
    if (queues_.enabled(kind)) queues_.push(kind, mark);
  }
  for (auto& [kind, packet] : head) {
    noteRead(*packet);
    queues_.push(kind, QueuedPacket{request.serial, std::move(packet)});
  }
  if (!sought) {
    console_.error(fmt::format("cannot seek {} to {:.2f} s", loggable(setup_.url), request.target));
    setup_.notify(SessionSeekFailed{request.serial});
    return false;
  }
  {
    // An error or end from before the seek no longer applies, as reading starts afresh.
    std::lock_guard lock(mutex_);
    readError_.clear();
    endedRun_ = {};
  }
  return true;
}

void Session::landed(std::uint64_t serial) { setup_.notify(SessionLanded{serial}); }

void Session::progress(double time) {
  // The absolute difference lets a jump backwards through at once; starting from -1, time 0 is
  // reported too.
  if (std::abs(time - lastProgress_) < kProgressStep) return;
  lastProgress_ = time;
  setup_.notify(SessionProgress{time});
}

// Each decoder calls this on its own thread; the item finishes with the last enabled stream to end
// under the current serial. An end from before a newer seek is ignored.
void Session::ended(StreamKind kind, std::uint64_t serial) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    if (!control_.isCurrent(serial)) return;
    endedRun_[static_cast<std::size_t>(kind)] = serial;
    for (StreamKind other : {StreamKind::video, StreamKind::audio}) {
      if (queues_.enabled(other) && endedRun_[static_cast<std::size_t>(other)] != serial) return;
    }
    error = readError_;
  }
  const double duration = input_->duration();
  // Holds the clock at the full duration, or where it stands when the duration is unknown.
  control_.freezeAt(serial, duration > 0 ? duration : control_.now());
  if (error.empty()) {
    setup_.notify(SessionFinished{serial});
  } else {
    setup_.notify(SessionFailed{error});
  }
}

}  // namespace host::player
