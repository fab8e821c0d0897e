/*
 * Pulls one stream's items off the shared queues and turns them into timed frames for a subclass.
 * run() resets the codec and the run's state at a flush mark, sends packets through decode() to
 * handleFrame(), and at an end mark drains the codec and lets finishRun() report the end. serial_
 * names the current run: packets and end marks with another serial are skipped, as are frames once
 * the control has moved on.
 */
#include "host/player/stream_decoder.h"

#include <algorithm>

namespace host::player {

StreamDecoder::StreamDecoder(StreamKind kind, const AVStream& stream, CodecPtr codec, DecoderSetup setup)
    : kind_(kind), stream_(stream), codec_(std::move(codec)), setup_(setup) {}

StreamDecoder::~StreamDecoder() = default;

void StreamDecoder::run() {
  while (auto item = setup_.queues.pop(kind_)) {
    if (auto* mark = std::get_if<FlushMark>(&*item)) {
      avcodec_flush_buffers(codec_.get());
      serial_ = mark->serial;
      dropBefore_ = mark->dropBefore;
      accurate_ = mark->accurate;
      awaitingLand_ = true;
      nextTime_ = mark->dropBefore;
      afterFlush();
    } else if (auto* queued = std::get_if<QueuedPacket>(&*item)) {
      if (queued->serial == serial_ && current()) decode(queued->packet.get());
    } else if (std::get<EndMark>(*item).serial == serial_ && current()) {
      // A null packet puts the codec into draining; it takes no more input until the next flush
      // mark resets it.
      decode(nullptr);
      finishRun();
    }
  }
}

void StreamDecoder::decode(const AVPacket* packet) {
  for (;;) {
    const int sent = avcodec_send_packet(codec_.get(), packet);
    for (;;) {
      const int received = avcodec_receive_frame(codec_.get(), frame_.get());
      if (received < 0) break;  // needs input, drained, or a broken frame: go on with the next packet
      const std::int64_t ts = frame_->best_effort_timestamp;
      const double time = ts == AV_NOPTS_VALUE ? nextTime_ : secondsOf(ts, stream_.time_base, setup_.startTime);
      if (current()) handleFrame(*frame_, time);
      nextTime_ = std::max(nextTime_, endTime());
      av_frame_unref(frame_.get());
    }
    // EAGAIN means the packet was not taken; the loop above has now emptied the output, so it is
    // sent again.
    if (sent != AVERROR(EAGAIN)) return;
  }
}

void StreamDecoder::landAt(double frameTime) {
  if (!awaitingLand_) return;
  awaitingLand_ = false;
  if (!setup_.leads) return;
  const double time = accurate_ ? std::max(dropBefore_, frameTime) : frameTime;
  if (setup_.control.land(serial_, time)) setup_.events.landed(serial_);
}

void StreamDecoder::finishRun() {
  // A seek past the last frame lands at the end.
  landAt(dropBefore_);
  if (setup_.control.waitUntil(endTime(), serial_)) setup_.events.ended(kind_, serial_);
}

}  // namespace host::player
