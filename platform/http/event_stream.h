#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/http_request.h"

namespace platform {

// One server-sent event ("event:" and "data:" lines up to a blank line).
struct ServerSentEvent {
  std::string event;
  std::string data;
};

struct EventStreamHandlers {
  std::function<void(ServerSentEvent)> onEvent;
  // Once, when the stream ends: null for an orderly end by the server, HttpError otherwise
  // (a status outside 200 to 299 carries the reply; an event past 16 MiB is refused). Never
  // after the stream was destroyed.
  std::function<void(std::exception_ptr)> onClosed;
};

// A long-lived GET that reads `text/event-stream` as it arrives, on a thread of its own (the
// shared transfer thread serves requests that end). Handlers run on the loop that opened it.
// Destroying the stream cancels it at once.
class EventStream {
 public:
  // `idleLimit`: a stream silent for longer (not even a keep-alive) counts as broken.
  static std::unique_ptr<EventStream> open(HttpRequest request, EventStreamHandlers handlers,
                                           std::chrono::seconds idleLimit = std::chrono::seconds(90));
  ~EventStream();
  EventStream(const EventStream&) = delete;
  EventStream& operator=(const EventStream&) = delete;

 private:
  EventStream() = default;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
