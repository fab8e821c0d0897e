/*
 * Takes decoded audio frames to the sink: handleFrame converts each to the sink's format, cuts
 * what lies before the target, adjusts it to the playback rate, waits for the clock and writes it.
 * The time the sink reports as heard then goes back to the clock. The sink's format is settled in
 * the constructor, and both the resampler and the tempo filter work to it.
 */
#include "host/player/audio_decoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace host::player {

AudioDecoder::AudioDecoder(const AVStream& stream, CodecPtr codec, DecoderSetup setup,
                           std::shared_ptr<AudioSink> sink, const Console& console)
    : StreamDecoder(StreamKind::audio, stream, std::move(codec), setup), sink_(std::move(sink)), console_(console) {
  // At most two channels are requested, so a 5.1 stream asks for stereo and is mixed down by the
  // resampler.
  const AudioFormat wanted{.sampleRate = codec_->sample_rate, .channels = std::clamp(codec_->ch_layout.nb_channels, 1, 2)};
  std::optional<AudioFormat> accepted = sink_ ? sink_->open(wanted) : std::nullopt;
  if (!accepted || accepted->sampleRate <= 0 || accepted->channels <= 0) {
    // A sink that opened with an unusable format is closed before it is replaced, since the
    // destructor closes only the current one.
    if (accepted) sink_->close();
    console.info("no audio device: playing silently on the system timer");
    sink_ = std::make_shared<SilentAudioSink>();
    accepted = sink_->open(wanted);
  }
  format_ = *accepted;
}

AudioDecoder::~AudioDecoder() {
  swr_free(&resampler_);
  sink_->close();
}

void AudioDecoder::afterFlush() {
  // Until a new frame is handled, endTime reports the target rather than the end of the old
  // position.
  lastEnd_ = dropBefore_;
  tempo_.stop();
  // A resampler keeps a few samples back; those of the old position must not play after a seek.
  swr_free(&resampler_);
  sink_->flush();
}

bool AudioDecoder::resamplerFits(const AVFrame& frame) const {
  return resampler_ && resamplerInputFormat_ == frame.format &&
         resamplerInput_ == AudioFormat{.sampleRate = frame.sample_rate, .channels = frame.ch_layout.nb_channels};
}

bool AudioDecoder::convert(const AVFrame& frame) {
  // Streams may change their layout or rate midway (HLS variants): the resampler follows.
  if (!resamplerFits(frame)) {
    swr_free(&resampler_);
    AVChannelLayout out{};
    av_channel_layout_default(&out, format_.channels);
    const int made = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_FLT, format_.sampleRate,
                                         const_cast<AVChannelLayout*>(&frame.ch_layout), static_cast<AVSampleFormat>(frame.format),
                                         frame.sample_rate, 0, nullptr);
    if (made < 0 || swr_init(resampler_) < 0) {
      // swr_free also nulls the pointer, so resamplerFits fails for the next frame and the setup
      // is tried again.
      swr_free(&resampler_);
      return false;
    }
    resamplerInput_ = {.sampleRate = frame.sample_rate, .channels = frame.ch_layout.nb_channels};
    resamplerInputFormat_ = frame.format;
  }
  // This is an upper bound that counts samples the resampler still holds; the buffer is cut to the
  // real count after converting. 1024 frames from 44100 to 48000 Hz come to about 1115.
  const int capacity = swr_get_out_samples(resampler_, frame.nb_samples);
  samples_.resize(static_cast<std::size_t>(std::max(capacity, 0) * format_.channels));
  auto* out = reinterpret_cast<std::uint8_t*>(samples_.data());
  const int converted = swr_convert(resampler_, &out, capacity, const_cast<const std::uint8_t**>(frame.extended_data),
                                    frame.nb_samples);
  if (converted < 0) return false;
  samples_.resize(static_cast<std::size_t>(converted * format_.channels));
  return true;
}

void AudioDecoder::handleFrame(AVFrame& frame, double time) {
  const double length = frame.sample_rate > 0 ? static_cast<double>(frame.nb_samples) / frame.sample_rate : 0;
  if (beforeTarget(time, length) || !convert(frame)) return;
  lastEnd_ = time + length;
  // The part of the frame before the target is cut off, so sound starts exactly there.
  std::size_t skip = 0;
  if (accurate_ && time < dropBefore_) {
    // Rounds to whole frames before multiplying by the channels, so the cut never splits a frame
    // and swaps left and right. With a target of 10.0, a time of 9.99 and 48000 Hz stereo, 480
    // frames or 960 values go. The min below covers a resampler that returned fewer samples than
    // the length suggests.
    skip = static_cast<std::size_t>(std::lround((dropBefore_ - time) * format_.sampleRate)) * format_.channels;
    skip = std::min(skip, samples_.size());
    time = dropBefore_;
  }
  const bool landing = awaitingLand_ && setup_.leads;
  if (landing) {
    // Runs after the cut, so the landing time is that of the first sample kept. A landing frame
    // also skips the wait below.
    landAt(time);
  } else {
    awaitingLand_ = false;
  }
  const std::span<const float> sound = adjusted(std::span<const float>(samples_).subspan(skip), time);
  if (sound.empty()) return;
  // The lead is in real seconds while the clock counts item time, so it is scaled by the rate: at
  // rate 2 and a lead of 0.1, sound for 5.0 is written from 4.8 on. If the wait returns false, the
  // frame is dropped.
  if (!landing && !setup_.control.waitUntil(time - sink_->lead() * setup_.control.rate(), serial_)) return;
  sink_->write(sound, time);
  // A playing device's clock is the master; the picture follows it.
  if (auto heard = sink_->heardTime()) setup_.control.follow(serial_, *heard);
  if (setup_.leads) setup_.events.progress(time);
}

// Returns a view of samples_ or of the filter's output, so it must be written before the next
// frame is converted.
std::span<const float> AudioDecoder::adjusted(std::span<const float> sound, double& time) {
  const double rate = setup_.control.rate();
  // The filter is started anew whenever the rate changes. A refused rate is not tried again until
  // a different one has been refused.
  if (rate != 1 && rate != refusedRate_ && (!tempo_.running() || tempo_.rate() != rate) &&
      !tempo_.start(format_, rate, time)) {
    refusedRate_ = rate;  // said once, not for every frame
    console_.error("cannot change the speed of the sound; it plays at its own speed");
  }
  // At normal speed the samples bypass the filter and pass through unchanged.
  if (rate == 1 && tempo_.running()) tempo_.stop();
  if (tempo_.running()) sound = tempo_.push(sound, time);
  return sound;
}

}  // namespace host::player
