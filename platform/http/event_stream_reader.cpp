#include "platform/http/event_stream_reader.h"

#include <utility>

#include "platform/http/recent_texts.h"

namespace platform {

namespace {

constexpr std::size_t kKeptRoom = 64u << 10;

}  // namespace

void EventStreamReader::feed(std::string_view bytes, std::vector<ServerSentEvent>& complete) {
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
    if (buffer_.empty()) {
      line(bytes.substr(0, end), complete);
    } else {
      buffer_.append(bytes.data(), end);
      line(buffer_, complete);
      buffer_.clear();
    }
  }
  buffer_.append(bytes);
}

void EventStreamReader::line(std::string_view text, std::vector<ServerSentEvent>& complete) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.empty()) {
    // Every stream read on this thread shares the texts it has seen lately.
    thread_local RecentTexts recent;
    if (!event_.empty() || !data_.empty()) complete.push_back({std::exchange(event_, {}), recent.share(data_)});
    // The room for the text is kept for the next event, unless an unusually large one took it.
    if (data_.capacity() > kKeptRoom) data_ = {};
    data_.clear();
    return;
  }
  if (text[0] == ':') return;  // a comment
  const auto colon = text.find(':');
  const std::string_view field = text.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  if (!value.empty() && value[0] == ' ') value.remove_prefix(1);
  if (field == "event") {
    event_.assign(value);
  } else if (field == "data") {
    if (!data_.empty()) data_ += '\n';
    data_.append(value);
  }
}

}  // namespace platform
