#include "platform/http/event_stream_reader.h"

#include <utility>

namespace platform {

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
    if (!current_.event.empty() || !current_.data.empty()) complete.push_back(std::exchange(current_, {}));
    return;
  }
  if (text[0] == ':') return;  // a comment
  const auto colon = text.find(':');
  const std::string_view field = text.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  if (!value.empty() && value[0] == ' ') value.remove_prefix(1);
  if (field == "event") {
    current_.event.assign(value);
  } else if (field == "data") {
    if (!current_.data.empty()) current_.data += '\n';
    current_.data.append(value);
  }
}

}  // namespace platform
