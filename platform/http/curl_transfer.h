#pragma once

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/http/curl_engine.h"
#include "platform/http/header_lines.h"
#include "platform/http/lazy_curl.h"

namespace platform::curl_transfer {

// A transfer quiet for this long no longer holds one of its host's places (host_slots.h).
inline constexpr std::chrono::milliseconds kQuietAfter{1000};

// One request in flight inside the engine: the request, its libcurl handle and the reply as it
// comes in. Only one thread has it at a time: the caller's while it is made, the transfer
// thread's while it waits and moves, the reply thread's once it has ended.
struct Transfer {
  using Clock = std::chrono::steady_clock;

  HttpRequest request;
  HttpTimeouts timeouts;
  CurlEngine::Upload upload;
  HttpLimits limits;
  CurlEngine::Done done;
  int redirects = 0;
  bool tooLarge = false;
  std::string host;     // originKey of the address; what the per-host limits count by
  bool moving = false;  // counts against its host's moving transfers

  CURL* easy = nullptr;
  HeaderLines headerLines;
  curl_mime* mime = nullptr;
  std::size_t uploadOffset = 0;
  int uploadFile = -1;  // upload.file, open while the handle is
  // How often libcurl has been about to send the request on this handle: it sends again on a
  // fresh connection when a reused one dies before the reply, which a request that changes
  // something must never do.
  int sends = 0;
  bool resendRefused = false;
  std::uint64_t nextProgress = kProgressStep;

  HttpResponse response;    // its body as it comes in
  std::string headerBlock;  // the last header block's lines as they came
  Clock::time_point started = Clock::now();
  std::optional<Clock::time_point> lastActivity;  // set once the connection is up
  bool replyBegun = false;                        // a byte of the reply has come
  // The rate rule's window: from the reply's first byte on, each `timeouts.read` must bring
  // `limits.minBytesPerSecond` a second on average.
  std::uint64_t received = 0;  // reply bytes, headers included
  Clock::time_point windowStart;
  std::uint64_t receivedAtWindowStart = 0;
  curl_off_t seenUp = 0;
  curl_off_t seenDown = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer(HttpRequest r, HttpTimeouts t, CurlEngine::Upload u, CurlEngine::Done d)
      : request(std::move(r)), timeouts(t), upload(std::move(u)), limits(request.limits.value_or(HttpLimits{})), done(std::move(d)) {}
  ~Transfer() { release(); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void release();

  // The next hop of a redirect: the handle goes (the connections stay with the engine), and a new
  // one is prepared for the new request and its reply.
  void redirectTo(HttpRequest next);

  // When the transfer is next looked at: the end of the wait for the reply's first byte, or once
  // it has begun, the end of the rate rule's window. Before the connection is up only the
  // connect time-out applies (libcurl enforces it); this is a backstop should it not.
  Clock::time_point deadline() const {
    if (replyBegun) return windowStart + timeouts.read;
    return lastActivity ? *lastActivity + timeouts.read : started + timeouts.connect + timeouts.read;
  }
  // At the window's end: whether the window brought too little; if not the next one starts.
  bool tooSlow(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - windowStart).count();
    if (received - receivedAtWindowStart < static_cast<std::uint64_t>(limits.minBytesPerSecond * seconds)) return true;
    windowStart = now;
    receivedAtWindowStart = received;
    return false;
  }
  void touch() { lastActivity = Clock::now(); }
  void receive(std::size_t bytes) {
    if (!replyBegun) {
      replyBegun = true;
      windowStart = Clock::now();
      receivedAtWindowStart = received;
    }
    received += bytes;
  }
  bool quietSince(Clock::time_point now) const { return now - lastActivity.value_or(started) >= kQuietAfter; }
  // Waiting for room at its host counts as waiting for a connection.
  Clock::time_point queuedUntil() const { return lastActivity.value_or(started) + timeouts.connect; }
};

// Makes the transfer's libcurl handle for its request: address, limits, time-outs, headers, body,
// and the callbacks that fill in its reply. Null when it is ready, else the error to end it with.
std::exception_ptr prepare(Transfer& t);

// What the transfer that libcurl ended with `code` gives back: the reply, its JSON read, when it
// is a 2xx one, else the error (the reply with it when there is one).
TransferOutcome outcomeOf(Transfer& t, CURLcode code);

// The reply the transfer has received, with `status`: its header block read, its body moved out.
HttpResponse takeResponse(Transfer& t, int status);

// The error for a reply past a limit, or a redirect that is not followed.
std::exception_ptr refused(std::string message, std::optional<HttpResponse> response = std::nullopt);

// How a transfer ended, for its caller.
struct Answer {
  CurlEngine::Done done;
  TransferOutcome outcome;
  void give() { done(std::move(outcome)); }
};

// Frees the transfer's handle; the answer is then for its caller.
Answer settle(std::unique_ptr<Transfer> t, TransferOutcome outcome);

// Frees the transfer's handle, then tells its caller.
void finish(std::unique_ptr<Transfer> t, TransferOutcome outcome);

}  // namespace platform::curl_transfer
