#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/event_text.h"

namespace platform {

// One server-sent event ("event:" and "data:" lines up to a blank line). Alike texts read on one
// thread share one `data`.
struct ServerSentEvent {
  std::string event;
  EventText data;
  bool operator==(const ServerSentEvent&) const = default;
};

// Reads `text/event-stream` bytes as they come, in pieces of any size: an event is complete at
// its blank line, wherever the reads split it.
class EventStreamReader {
 public:
  // Appends the events that `bytes` completes to `complete`, in order.
  void feed(std::string_view bytes, std::vector<ServerSentEvent>& complete);
  // Bytes held for an event not yet complete.
  std::size_t heldBytes() const { return buffer_.size() + data_.size(); }

 private:
  void line(std::string_view text, std::vector<ServerSentEvent>& complete);

  std::string buffer_;  // the start of a line not yet ended
  std::string event_, data_;  // the event being read
};

}  // namespace platform
