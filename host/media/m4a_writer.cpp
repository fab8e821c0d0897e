/*
 * Encodes interleaved float samples to AAC and muxes the packets with FFmpeg. write gathers
 * samples in pending_ and hands whole encoder frames through encodeSamples to encode, which moves
 * the resulting packets into the file. finish sends the shorter remainder, flushes the encoder and
 * writes the trailer; until that has succeeded, the destructor deletes the file.
 */
#include "host/media/m4a_writer.h"

#include <fmt/core.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace host::media {

using player::errorText;

M4aWriter::M4aWriter(const std::filesystem::path& path, player::AudioFormat format, int bitRate)
    : path_(path), format_(format) {
  // The level is global to FFmpeg, so it holds for the whole process.
  av_log_set_level(AV_LOG_ERROR);  // FFmpeg's progress lines are not for the person recording
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!codec) throw WriterError("this build has no AAC encoder");
  if (avformat_alloc_output_context2(&output_, nullptr, "ipod", path.c_str()) < 0 || !output_) {
    throw WriterError("cannot make an m4a file");
  }
  encoder_.reset(avcodec_alloc_context3(codec));
  // Planar samples, one buffer per channel, which is why encodeSamples has to split the
  // interleaved input.
  encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
  encoder_->sample_rate = format.sampleRate;
  av_channel_layout_default(&encoder_->ch_layout, format.channels);
  encoder_->bit_rate = bitRate;
  // One tick is one sample frame, so timestamps are plain frame counts.
  encoder_->time_base = AVRational{1, format.sampleRate};
  // Such containers keep the codec setup in the file header; the flag has to be set before the
  // encoder is opened.
  if (output_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int result = avcodec_open2(encoder_.get(), codec, nullptr);
  stream_ = result >= 0 ? avformat_new_stream(output_, nullptr) : nullptr;
  if (stream_) {
    stream_->time_base = encoder_->time_base;
    result = avcodec_parameters_from_context(stream_->codecpar, encoder_.get());
  }
  if (result >= 0 && stream_) result = avio_open(&output_->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (result >= 0 && stream_) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    result = avformat_write_header(output_, &options);
    av_dict_free(&options);
  }
  if (result < 0 || !stream_) {
    const std::string reason = result < 0 ? errorText(result) : "no stream";
    // The destructor does not run when a constructor throws, so the context and the file are
    // cleaned up here.
    if (output_->pb) avio_closep(&output_->pb);
    avformat_free_context(output_);
    output_ = nullptr;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    throw WriterError(fmt::format("cannot write {}: {}", path.filename().string(), reason));
  }
}

M4aWriter::~M4aWriter() {
  if (!output_) return;
  // Freeing the context does not close the file, so that comes first.
  if (output_->pb) avio_closep(&output_->pb);
  avformat_free_context(output_);
  if (!finished_) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
}

void M4aWriter::write(std::span<const float> interleaved) {
  const auto channels = static_cast<std::size_t>(format_.channels);
  // A frame size of 0 means the encoder takes any length. With 1024, 500 pending frames and 3000
  // new ones make three encoder frames and leave 428.
  const auto frameSize = static_cast<std::size_t>(encoder_->frame_size > 0 ? encoder_->frame_size : 1024);
  pending_.insert(pending_.end(), interleaved.begin(), interleaved.end());
  // Counted on arrival, so framesWritten includes samples still pending.
  frames_ += static_cast<std::int64_t>(interleaved.size() / channels);
  std::size_t used = 0;
  while (pending_.size() - used >= frameSize * channels) {
    encodeSamples(pending_.data() + used, frameSize);
    used += frameSize * channels;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

void M4aWriter::encodeSamples(const float* interleaved, std::size_t frames) {
  const auto channels = static_cast<std::size_t>(format_.channels);
  AVFrame& frame = *frame_;
  frame.format = AV_SAMPLE_FMT_FLTP;
  frame.sample_rate = format_.sampleRate;
  av_channel_layout_default(&frame.ch_layout, format_.channels);
  frame.nb_samples = static_cast<int>(frames);
  if (av_frame_get_buffer(&frame, 0) < 0) throw WriterError("out of memory while recording");
  for (std::size_t c = 0; c < channels; ++c) {
    auto* plane = reinterpret_cast<float*>(frame.data[c]);
    // Stereo input L0 R0 L1 R1 becomes L0 L1 in plane 0 and R0 R1 in plane 1.
    for (std::size_t i = 0; i < frames; ++i) plane[i] = interleaved[i * channels + c];
  }
  frame.pts = nextPts_;
  nextPts_ += static_cast<std::int64_t>(frames);
  encode(&frame);
  // Drops the buffer and resets the fields, so the next call can set up the same frame again.
  av_frame_unref(&frame);
}

void M4aWriter::encode(const AVFrame* frame) {
  int result = avcodec_send_frame(encoder_.get(), frame);
  if (result < 0) throw WriterError(fmt::format("cannot encode the recording: {}", errorText(result)));
  // A negative result ends the loop, as when the encoder wants more input or has been drained.
  while ((result = avcodec_receive_packet(encoder_.get(), packet_.get())) >= 0) {
    // Writing the header may have changed the stream's time base, so the encoder's ticks are
    // converted.
    av_packet_rescale_ts(packet_.get(), encoder_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    result = av_interleaved_write_frame(output_, packet_.get());
    if (result < 0) throw WriterError(fmt::format("cannot write the recording: {}", errorText(result)));
  }
}

void M4aWriter::finish() {
  if (finished_) return;
  // The encoder takes a shorter last frame, so the file lasts exactly the samples taken.
  const auto channels = static_cast<std::size_t>(format_.channels);
  if (!pending_.empty()) encodeSamples(pending_.data(), pending_.size() / channels);
  pending_.clear();
  // A null frame makes the encoder give out the packets it still holds; it accepts no samples
  // afterwards.
  encode(nullptr);
  const int result = av_write_trailer(output_);
  if (result < 0) throw WriterError(fmt::format("cannot complete the recording: {}", errorText(result)));
  // Set last, so a failure in any earlier step leaves the file to be removed by the destructor.
  finished_ = true;
}

}  // namespace host::media
