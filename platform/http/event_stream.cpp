#include "platform/http/event_stream.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/event_loop.h"
#include "platform/http/header_lines.h"
#include "platform/http/http_response.h"
#include "platform/http/lazy_curl.h"
#include "platform/http/reach.h"
#include "platform/http/redirect_rule.h"
#include "platform/http/socket_multi.h"

namespace platform {

namespace {

// One event (or an error reply) larger than this ends the stream: a server that never ends its
// line must not fill the memory.
constexpr std::size_t kMaxEventBytes = 16u << 20;
// As many hops as requests take.
constexpr int kMaxRedirects = 5;

bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

// One stream. Its handlers live and run on its loop; the reading thread touches the rest.
struct EventStream::Impl : std::enable_shared_from_this<EventStream::Impl> {
  HttpRequest request;
  EventStreamHandlers handlers;
  std::chrono::seconds idleLimit{};
  std::shared_ptr<engine::LoopInbox> inbox;
  std::atomic<bool> cancelled{false};

  // On the reading thread only.
  CURL* easy = nullptr;
  HeaderLines headers;
  long status = 0;
  EventStreamReader reader;
  std::vector<ServerSentEvent> ready;  // read, not yet handed to the loop
  std::vector<std::shared_ptr<Impl>>* heard = nullptr;  // where the reading thread lists streams that have `ready` events
  std::string errorBody;
  bool tooLarge = false;

  int redirects = 0;

  ~Impl() { release(); }

  void release() {
    if (easy) lazy_curl::curl_easy_cleanup(easy);
    headers.clear();
    easy = nullptr;
  }

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* impl = static_cast<Impl*>(user);
    if (impl->cancelled) return 0;
    const std::string_view bytes(data, size * count);
    if (impl->status == 0) lazy_curl::curl_easy_getinfo(impl->easy, CURLINFO_RESPONSE_CODE, &impl->status);
    if (impl->status < 200 || impl->status > 299) {
      impl->errorBody.append(bytes);
    } else {
      const bool listed = !impl->ready.empty();
      impl->reader.feed(bytes, impl->ready);
      if (!listed && !impl->ready.empty()) impl->heard->push_back(impl->shared_from_this());
    }
    if (impl->reader.heldBytes() > kMaxEventBytes || impl->errorBody.size() > kMaxEventBytes) {
      impl->tooLarge = true;
      return CURL_WRITEFUNC_ERROR;
    }
    return bytes.size();
  }

  void setUp() {
    easy = lazy_curl::curl_easy_init();
    headers.addLine("Accept: text/event-stream");
    for (const auto& [name, value] : request.headers) headers.add(name, value);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    lazy_curl::curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list());
    // The service redirects streams to their host: followed here by the rule every request
    // follows (redirect_rule.h), so the caller's headers go to no other host.
    lazy_curl::curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    lazy_curl::curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(idleLimit.count()));
    lazy_curl::curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    lazy_curl::curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  }

  // Where a redirect reply of the ended transfer leads: the next request, or why the stream ends
  // there. Nothing when the reply was no redirect.
  std::optional<std::variant<HttpRequest, std::exception_ptr>> redirection(CURLcode code) const {
    long replied = 0;
    char* location = nullptr;
    lazy_curl::curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &replied);
    lazy_curl::curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (code != CURLE_OK || tooLarge || !isRedirect(replied) || !location) return std::nullopt;
    auto next = followRedirect(request, static_cast<int>(replied), location);
    if (const auto* refusal = std::get_if<RedirectRefused>(&next)) {
      HttpResponse reply;
      reply.status = static_cast<int>(replied);
      return std::make_exception_ptr(HttpError(HttpErrorKind::Refused, refusal->reason + " was not followed", reply));
    }
    if (redirects >= kMaxRedirects)
      return std::make_exception_ptr(HttpError(HttpErrorKind::Connection, "more than " + std::to_string(kMaxRedirects) + " redirects"));
    return std::get<HttpRequest>(std::move(next));
  }

  // The next hop: a new transfer to where the redirect led.
  void follow(HttpRequest next) {
    release();
    request = std::move(next);
    ++redirects;
    status = 0;
    errorBody.clear();
    setUp();
  }

  std::exception_ptr outcome(CURLcode code) const {
    if (tooLarge)
      return std::make_exception_ptr(
          HttpError(HttpErrorKind::Refused, "an event larger than " + std::to_string(kMaxEventBytes) + " bytes"));
    long replied = status;
    if (replied == 0) lazy_curl::curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &replied);
    if (replied != 0 && (replied < 200 || replied > 299)) {
      HttpResponse response;
      response.status = static_cast<int>(replied);
      response.body = errorBody;
      return std::make_exception_ptr(HttpError(HttpErrorKind::Status, "HTTP " + std::to_string(replied), response));
    }
    if (code == CURLE_OPERATION_TIMEDOUT) return std::make_exception_ptr(HttpError(HttpErrorKind::Timeout, "event stream went silent"));
    if (code != CURLE_OK) return std::make_exception_ptr(HttpError(HttpErrorKind::Connection, lazy_curl::curl_easy_strerror(code)));
    return nullptr;
  }
};

namespace {

using Stream = std::shared_ptr<EventStream::Impl>;

// Gives the loop its stream's last reference, so that the handlers (and what they hold) go on
// the thread they belong to. A loop that has closed takes nothing; the stream goes here then.
void releaseOnLoop(Stream stream) {
  auto inbox = stream->inbox;
  inbox->post([stream = std::move(stream)] {});
}

// The one thread that reads every event stream: a curl multi handle over all their connections,
// acting on the sockets that are ready. A write to fifty listeners wakes this thread once, not
// fifty.
class StreamReader {
 public:
  static StreamReader& instance() {
    static StreamReader reader;
    return reader;
  }

  void add(Stream stream) {
    {
      std::lock_guard lock(mutex_);
      arriving_.push_back(std::move(stream));
    }
    multi_.wakeUp();
  }

  void remove(Stream stream) {
    {
      std::lock_guard lock(mutex_);
      leaving_.push_back(std::move(stream));
    }
    multi_.wakeUp();
  }

  ~StreamReader() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    multi_.wakeUp();
    thread_.join();
    for (auto& [easy, stream] : active_) lazy_curl::curl_multi_remove_handle(multi_.handle(), easy);
    active_.clear();
  }

 private:
  StreamReader() : thread_([this] { run(); }) {}

  void run() {
    for (;;) {
      std::deque<Stream> arriving, leaving;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        arriving.swap(arriving_);
        leaving.swap(leaving_);
      }
      for (auto& stream : arriving) {
        stream->heard = &heard_;
        stream->setUp();
        lazy_curl::curl_multi_add_handle(multi_.handle(), stream->easy);
        active_.emplace(stream->easy, std::move(stream));
      }
      for (auto& stream : leaving) {
        if (stream->easy && active_.erase(stream->easy)) lazy_curl::curl_multi_remove_handle(multi_.handle(), stream->easy);
        releaseOnLoop(std::move(stream));
      }
      multi_.runOnce(std::chrono::seconds(1));
      handOver();
      collectEnded();
    }
  }

  // What the streams read is posted as one task per loop, each stream's events in order.
  void handOver() {
    std::map<engine::LoopInbox*, std::vector<std::pair<Stream, std::vector<ServerSentEvent>>>> byLoop;
    for (auto& stream : heard_) {
      auto events = std::exchange(stream->ready, {});
      byLoop[stream->inbox.get()].emplace_back(std::move(stream), std::move(events));
    }
    heard_.clear();
    for (auto& [inbox, batch] : byLoop) {
      auto target = batch.front().first->inbox;
      target->post([batch = std::move(batch)]() mutable {
        // A stream that delivers has reached its server: the network is back, if it was gone.
        noteReach(nullptr);
        for (auto& [stream, events] : batch)
          for (auto& event : events) {
            // A handler may cancel its own stream or another one of the batch.
            if (stream->cancelled || !stream->handlers.onEvent) break;
            stream->handlers.onEvent(std::move(event));
          }
      });
    }
  }

  void collectEnded() {
    int left = 0;
    while (CURLMsg* message = lazy_curl::curl_multi_info_read(multi_.handle(), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = active_.find(message->easy_handle);
      if (found == active_.end()) continue;
      Stream stream = std::move(found->second);
      active_.erase(found);
      lazy_curl::curl_multi_remove_handle(multi_.handle(), stream->easy);
      std::exception_ptr error;
      if (auto redirect = stream->redirection(message->data.result)) {
        if (auto* next = std::get_if<HttpRequest>(&*redirect)) {
          stream->follow(std::move(*next));
          lazy_curl::curl_multi_add_handle(multi_.handle(), stream->easy);
          active_.emplace(stream->easy, std::move(stream));
          continue;
        }
        error = std::get<std::exception_ptr>(*redirect);
      } else {
        error = stream->outcome(message->data.result);
      }
      auto inbox = stream->inbox;
      inbox->post([stream = std::move(stream), error] {
        if (stream->cancelled) return;
        noteReach(error);
        if (stream->handlers.onClosed) stream->handlers.onClosed(error);
      });
    }
  }

  SocketMulti multi_;
  std::mutex mutex_;
  std::deque<Stream> arriving_, leaving_;  // guarded by mutex_
  bool stopping_ = false;                  // guarded by mutex_
  std::unordered_map<CURL*, Stream> active_;  // the reading thread's
  std::vector<Stream> heard_;                 // the reading thread's: streams with events read since the last hand-over
  std::thread thread_;  // last: it starts on the members above
};

}  // namespace

std::unique_ptr<EventStream> EventStream::open(HttpRequest request, EventStreamHandlers handlers, std::chrono::seconds idleLimit) {
  std::unique_ptr<EventStream> stream(new EventStream());
  auto impl = std::make_shared<Impl>();
  impl->request = std::move(request);
  impl->handlers = std::move(handlers);
  impl->idleLimit = idleLimit;
  impl->inbox = engine::EventLoop::current().inbox();
  stream->impl_ = impl;
  StreamReader::instance().add(std::move(impl));
  return stream;
}

EventStream::~EventStream() {
  // Set on the loop, where handlers run: none runs from here on. The reader closes the
  // connection at its next wake-up, which comes at once.
  impl_->cancelled = true;
  StreamReader::instance().remove(std::move(impl_));
}

}  // namespace platform
