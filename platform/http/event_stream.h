#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/event_stream_reader.h"
#include "platform/http/http_request.h"

namespace platform {

struct EventStreamHandlers {
  std::function<void(ServerSentEvent)> onEvent;
  // Once, when the stream ends: null for an orderly end by the server, HttpError otherwise
  // (a status outside 200 to 299 carries the reply; an event past 16 MiB is refused). Never
  // after the stream was destroyed.
  std::function<void(std::exception_ptr)> onClosed;
};

// A long-lived GET that reads `text/event-stream` as it arrives. Every stream of the process is
// read by one thread of their own (the shared transfer thread serves requests that end), and
// what one wake-up brings reaches each loop as one task. Handlers run on the loop that opened
// the stream. Destroying the stream cancels it at once: no handler runs after that.
class EventStream {
 public:
  // `idleLimit`: a stream silent for longer (not even a keep-alive) counts as broken.
  static std::unique_ptr<EventStream> open(HttpRequest request, EventStreamHandlers handlers,
                                           std::chrono::seconds idleLimit = std::chrono::seconds(90));
  ~EventStream();
  EventStream(const EventStream&) = delete;
  EventStream& operator=(const EventStream&) = delete;

  struct Impl;  // shared with the reading thread

 private:
  EventStream() = default;
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
