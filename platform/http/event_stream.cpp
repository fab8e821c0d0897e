#include "platform/http/event_stream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/event_loop.h"
#include "platform/http/http_response.h"
#include "platform/http/lazy_curl.h"

namespace platform {

namespace {

// One event (or an error reply) larger than this ends the stream: a server that never ends its
// line must not fill the memory.
constexpr std::size_t kMaxEventBytes = 16u << 20;

}  // namespace

struct EventStream::Impl {
  HttpRequest request;
  EventStreamHandlers handlers;
  std::chrono::seconds idleLimit{};
  std::shared_ptr<engine::LoopInbox> inbox;
  std::atomic<bool> cancelled{false};
  std::mutex socketMutex;
  curl_socket_t socket = CURL_SOCKET_BAD;
  std::thread thread;

  // Parsing state, on the stream's thread only.
  CURL* curl = nullptr;
  long status = 0;
  std::string buffer;
  std::string errorBody;
  ServerSentEvent current;
  bool tooLarge = false;

  // The events of one read go to the loop as one task: a burst costs one wake-up, not one each.
  void deliver(std::vector<ServerSentEvent> events) {
    if (events.empty()) return;
    auto self = this;
    inbox->post([self, keep = alive, events = std::move(events)]() mutable {
      for (auto& event : events) {
        auto impl = keep.lock();  // a handler may destroy the stream
        if (!impl || self->cancelled || !self->handlers.onEvent) return;
        self->handlers.onEvent(std::move(event));
      }
    });
  }

  void parse() {
    std::vector<ServerSentEvent> complete;
    std::size_t start = 0;
    for (std::size_t end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = buffer.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) {
        if (!current.event.empty() || !current.data.empty()) complete.push_back(std::exchange(current, {}));
        continue;
      }
      if (line[0] == ':') continue;  // a comment
      const auto colon = line.find(':');
      std::string field = line.substr(0, colon);
      std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
      if (!value.empty() && value[0] == ' ') value.erase(0, 1);
      if (field == "event") {
        current.event = value;
      } else if (field == "data") {
        if (!current.data.empty()) current.data += '\n';
        current.data += value;
      }
    }
    buffer.erase(0, start);
    deliver(std::move(complete));
  }

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* impl = static_cast<Impl*>(user);
    if (impl->cancelled) return 0;
    if (impl->status == 0) lazy_curl::curl_easy_getinfo(impl->curl, CURLINFO_RESPONSE_CODE, &impl->status);
    if (impl->status < 200 || impl->status > 299) {
      impl->errorBody.append(data, size * count);
    } else {
      impl->buffer.append(data, size * count);
      impl->parse();
    }
    if (impl->buffer.size() + impl->current.data.size() > kMaxEventBytes || impl->errorBody.size() > kMaxEventBytes) {
      impl->tooLarge = true;
      return CURL_WRITEFUNC_ERROR;
    }
    return size * count;
  }

  static curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* impl = static_cast<Impl*>(user);
    curl_socket_t fd = ::socket(address->family, address->socktype, address->protocol);
    std::lock_guard lock(impl->socketMutex);
    impl->socket = fd;
    return fd;
  }

  static int onCloseSocket(void* user, curl_socket_t fd) {
    auto* impl = static_cast<Impl*>(user);
    {
      std::lock_guard lock(impl->socketMutex);
      if (impl->socket == fd) impl->socket = CURL_SOCKET_BAD;
    }
    return ::close(fd);
  }

  void run() {
    curl = lazy_curl::curl_easy_init();
    curl_slist* headers = lazy_curl::curl_slist_append(nullptr, "Accept: text/event-stream");
    for (const auto& [name, value] : request.headers)
      headers = lazy_curl::curl_slist_append(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    lazy_curl::curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lazy_curl::curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);  // the service redirects streams to their host
    lazy_curl::curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A secure stream never goes on over plain http.
    lazy_curl::curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lazy_curl::curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    lazy_curl::curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(idleLimit.count()));
    lazy_curl::curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Impl::onOpenSocket);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Impl::onCloseSocket);
    lazy_curl::curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    const CURLcode code = lazy_curl::curl_easy_perform(curl);
    lazy_curl::curl_slist_free_all(headers);
    std::exception_ptr error;
    if (tooLarge) {
      error = std::make_exception_ptr(
          HttpError(HttpErrorKind::Refused, "an event larger than " + std::to_string(kMaxEventBytes) + " bytes"));
    } else if (status != 0 && (status < 200 || status > 299)) {
      HttpResponse response;
      response.status = static_cast<int>(status);
      response.body = errorBody;
      error = std::make_exception_ptr(HttpError(HttpErrorKind::Status, "HTTP " + std::to_string(status), response));
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      error = std::make_exception_ptr(HttpError(HttpErrorKind::Timeout, "event stream went silent"));
    } else if (code != CURLE_OK) {
      error = std::make_exception_ptr(HttpError(HttpErrorKind::Connection, lazy_curl::curl_easy_strerror(code)));
    }
    lazy_curl::curl_easy_cleanup(curl);
    auto self = this;
    inbox->post([self, keep = alive, error] {
      auto impl = keep.lock();
      if (impl && !self->cancelled && self->handlers.onClosed) self->handlers.onClosed(error);
    });
  }

  std::weak_ptr<Impl> alive;
};

std::unique_ptr<EventStream> EventStream::open(HttpRequest request, EventStreamHandlers handlers, std::chrono::seconds idleLimit) {
  std::unique_ptr<EventStream> stream(new EventStream());
  auto impl = std::make_shared<Impl>();
  impl->request = std::move(request);
  impl->handlers = std::move(handlers);
  impl->idleLimit = idleLimit;
  impl->inbox = engine::EventLoop::current().inbox();
  impl->alive = impl;
  impl->thread = std::thread([raw = impl.get()] { raw->run(); });
  stream->impl_ = std::move(impl);
  return stream;
}

EventStream::~EventStream() {
  impl_->cancelled = true;
  {
    // Wakes the blocked read at once instead of waiting for the idle limit.
    std::lock_guard lock(impl_->socketMutex);
    if (impl_->socket != CURL_SOCKET_BAD) ::shutdown(impl_->socket, SHUT_RDWR);
  }
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace platform
