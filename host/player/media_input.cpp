/*
 * Opens a media address with FFmpeg and reads its streams, start time and duration. The
 * constructor builds one header block from the item's options, then puts its interrupt callback
 * and open hook on the context before avformat_open_input runs, so that the first request is
 * covered too. The hook finds this object through the context's opaque pointer, adds the request
 * options and hands over to FFmpeg's default opener.
 */
#include "host/player/media_input.h"

#include <fmt/core.h>

#include <string_view>

#include "host/player/console.h"

namespace host::player {

namespace {

// Only what a media item may need; anything else a playlist names (pipes, devices, other
// containers' tricks) is refused.
constexpr const char* kProtocols = "file,http,https,tcp,tls,crypto";

bool isNetwork(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// A line break would end the header and turn the rest of the value into further header lines.
bool headerSafe(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

// FFmpeg reads 1 as "abort"; with no `interrupted` function set, the wait goes on.
int interruptCallback(void* opaque) {
  const auto* settings = static_cast<const InputSettings*>(opaque);
  return settings->interrupted && settings->interrupted() ? 1 : 0;
}

}  // namespace

MediaInput::MediaInput(InputSettings settings) : settings_(std::move(settings)) {
  auto addHeader = [&](const std::string& name, const std::string& value) {
    if (!headerSafe(name) || !headerSafe(value)) {
      throw InputError(fmt::format("header {} has a line break and is not sent", name.substr(0, 40)));
    }
    headerBlock_ += fmt::format("{}: {}\r\n", name, value);
  };
  if (!settings_.item.referer.empty()) addHeader("Referer", settings_.item.referer);
  for (const auto& [name, value] : settings_.item.headers) addHeader(name, value);

  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) throw std::bad_alloc();
  // The context keeps raw pointers to settings_ and to this object, so neither may move while it
  // lives.
  raw->interrupt_callback = {&interruptCallback, &settings_};
  // Every open goes through us, the nested ones of the HLS demuxer included.
  defaultOpen_ = raw->io_open;
  raw->opaque = this;
  raw->io_open = &MediaInput::openRequest;
  if (settings_.quickOpen) {
    // Limits probing to 1 MiB and 1.5 seconds of media.
    raw->probesize = 1 << 20;
    raw->max_analyze_duration = AV_TIME_BASE * 3 / 2;
  }

  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
  const std::string path = settings_.url.starts_with("file://") ? settings_.url.substr(7) : settings_.url;
  int result = avformat_open_input(&raw, path.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (result < 0) {
    // avformat_open_input frees the context on failure.
    throw InputError(fmt::format("cannot open {}: {}", loggable(settings_.url), errorText(result)));
  }
  // From here on context_ closes the input, also when the constructor throws below.
  context_.reset(raw);

  result = avformat_find_stream_info(raw, nullptr);
  if (result < 0) {
    throw InputError(fmt::format("cannot read streams of {}: {}", loggable(settings_.url), errorText(result)));
  }
  if (raw->start_time != AV_NOPTS_VALUE) startTime_ = static_cast<double>(raw->start_time) / AV_TIME_BASE;
  if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0) {
    duration_ = static_cast<double>(raw->duration) / AV_TIME_BASE;
  }
}

// Members are destroyed in reverse order, so context_ closes while settings_, which its callback
// reads, still exists.
MediaInput::~MediaInput() = default;

int MediaInput::openRequest(AVFormatContext* context, AVIOContext** pb, const char* url, int flags,
                            AVDictionary** options) {
  const auto* input = static_cast<const MediaInput*>(context->opaque);
  input->addRequestOptions(url, options);
  return input->defaultOpen_(context, pb, url, flags, options);
}

void MediaInput::addRequestOptions(const char* url, AVDictionary** options) const {
  const std::string_view address = url ? url : "";
  // FFmpeg takes microseconds: the default 15000 ms becomes 15000000. A null address gets only
  // this option.
  av_dict_set_int(options, "rw_timeout", std::chrono::microseconds(settings_.ioTimeout).count(), 0);
  if (!isNetwork(address)) return;
  if (!headerBlock_.empty()) av_dict_set(options, "headers", headerBlock_.c_str(), 0);
  if (address.starts_with("https://")) {
    av_dict_set(options, "tls_verify", "1", 0);
    if (!settings_.caFile.empty()) av_dict_set(options, "ca_file", settings_.caFile.c_str(), 0);
  }
}

}  // namespace host::player
