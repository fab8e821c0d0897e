#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One server-sent event ("event:" and "data:" lines up to a blank line).
struct ServerSentEvent {
  std::string event;
  std::string data;
  bool operator==(const ServerSentEvent&) const = default;
};

// Reads `text/event-stream` bytes as they come, in pieces of any size: an event is complete at
// its blank line, wherever the reads split it.
class EventStreamReader {
 public:
  // Appends the events that `bytes` completes to `complete`, in order.
  void feed(std::string_view bytes, std::vector<ServerSentEvent>& complete);
  // Bytes held for an event not yet complete.
  std::size_t heldBytes() const { return buffer_.size() + current_.data.size(); }

 private:
  void line(std::string_view text, std::vector<ServerSentEvent>& complete);

  std::string buffer_;  // the start of a line not yet ended
  ServerSentEvent current_;
};

}  // namespace platform
