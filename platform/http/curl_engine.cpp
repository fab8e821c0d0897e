#include "platform/http/curl_engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/http/curl_transfer.h"
#include "platform/http/host_slots.h"
#include "platform/http/lazy_curl.h"
#include "platform/http/redirect_rule.h"

namespace platform {

namespace {

using curl_transfer::Answer;
using curl_transfer::finish;
using curl_transfer::outcomeOf;
using curl_transfer::prepare;
using curl_transfer::refused;
using curl_transfer::settle;
using curl_transfer::takeResponse;
using curl_transfer::Transfer;
using Clock = Transfer::Clock;
using std::chrono::milliseconds;

constexpr int kMaxRedirects = 5;
// Enough parallel transfers per host for a screen's worth of requests without opening hundreds;
// one quiet for a while (kQuietAfter) no longer holds a place.
constexpr int kMovingPerHost = 16;
constexpr int kOpenPerHost = 64;
// Connections kept open between bursts of requests. libcurl would keep four for each transfer
// still under way, so that a burst's end closed most of them and the next burst connected (and
// shook hands) anew.
constexpr long kKeptConnections = 64;

// The origins of the addresses the engine has seen (transfer thread only). An address's origin
// lies in its part before the path, and a process talks to a handful of hosts: libcurl's parser
// reads the origin once per host instead of once per request.
class Origins {
 public:
  std::string of(const std::string& url) {
    const auto authority = url.find("://");
    if (authority == std::string::npos || url.find_first_of("/?#") < authority) return originKey(url);
    const std::string_view prefix = std::string_view(url).substr(0, url.find_first_of("/?#", authority + 3));
    if (const auto it = known_.find(prefix); it != known_.end()) return it->second;
    if (known_.size() >= kKept) known_.clear();
    return known_.emplace(prefix, originKey(std::string(prefix))).first->second;
  }

 private:
  static constexpr std::size_t kKept = 64;
  struct Hash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> known_;
};

// A reply up to this long is read in well under a millisecond: the loops that wait for several
// may wait for it too.
constexpr std::size_t kShortReply = 8 << 10;

// Transfers that libcurl has ended, with how.
using Ended = std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>>;

// Ended transfers are read and handed back on a thread of their own: reading a long JSON reply,
// and resetting the handles, does not hold up the transfer thread that every request shares.
class ReplyThread {
 public:
  ReplyThread() : thread_([this] { run(); }) {}
  ~ReplyThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  // Takes all of `ended`.
  void take(Ended& ended) {
    bool wasEmpty = false;
    {
      std::lock_guard lock(mutex_);
      wasEmpty = queue_.empty();
      std::move(ended.begin(), ended.end(), std::back_inserter(queue_));
    }
    ended.clear();
    // A queue that was not empty has had its wake-up: the thread takes all of it at once.
    if (wasEmpty) wake_.notify_one();
  }

 private:
  void run() {
    Ended work;
    std::vector<Answer> answers;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        work.swap(queue_);
      }
      // The short replies are all read before any is answered, so that the callers' loops hear
      // of them together and wake once for them instead of once each; then the long ones, each
      // answered as it is read, so that none waits for another's reading.
      for (auto& [t, code] : work) {
        if (t->response.body.size() > kShortReply) continue;
        auto outcome = outcomeOf(*t, code);
        answers.push_back(settle(std::move(t), std::move(outcome)));
      }
      for (auto& answer : answers) answer.give();
      answers.clear();
      for (auto& [t, code] : work) {
        if (!t) continue;
        auto outcome = outcomeOf(*t, code);
        finish(std::move(t), std::move(outcome));
      }
      work.clear();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  Ended queue_;            // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace

struct CurlEngine::Impl {
  ReplyThread replies;  // the last to go: the transfer thread hands over to it
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> pending;  // guarded by mutex
  bool stopping = false;                           // guarded by mutex

  CURLM* multi = nullptr;
  std::unordered_set<Transfer*> active;  // transfer thread only; owned
  // Transfers waiting for room at their host, in arrival order (transfer thread only).
  std::unordered_map<std::string, std::deque<std::unique_ptr<Transfer>>> waiting;
  HostSlots slots{kMovingPerHost, kOpenPerHost};
  Origins origins;
  Ended ended;  // this round's, for the reply thread
  std::thread thread;

  Impl() {
    lazy_curl::curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = lazy_curl::curl_multi_init();
    // The engine admits transfers per host itself (HostSlots); this only backs it up.
    lazy_curl::curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kOpenPerHost));
    lazy_curl::curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
    thread = std::thread([this] { run(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    lazy_curl::curl_multi_wakeup(multi);
    thread.join();
    for (Transfer* t : active) {
      lazy_curl::curl_multi_remove_handle(multi, t->easy);
      delete t;
    }
    lazy_curl::curl_multi_cleanup(multi);
  }

  void submit(std::unique_ptr<Transfer> transfer) {
    bool wasEmpty = false;
    {
      std::lock_guard lock(mutex);
      wasEmpty = pending.empty();
      pending.push_back(std::move(transfer));
    }
    // The thread takes the whole queue when it wakes: one wake-up serves a burst of requests.
    if (wasEmpty) lazy_curl::curl_multi_wakeup(multi);
  }

  void run() {
    std::vector<std::unique_ptr<Transfer>> incoming;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        incoming.swap(pending);
      }
      for (auto& t : incoming) begin(std::move(t));
      incoming.clear();
      int running = 0;
      lazy_curl::curl_multi_perform(multi, &running);
      collectFinished();
      expireStalled();
      watchHosts();
      lazy_curl::curl_multi_poll(multi, nullptr, 0, waitMillis(), nullptr);
    }
  }

  // Starts the transfer when its host has room, else queues it.
  void begin(std::unique_ptr<Transfer> t) {
    t->host = origins.of(t->request.url);
    if (!slots.hasRoom(t->host)) {
      waiting[t->host].push_back(std::move(t));
      return;
    }
    launch(std::move(t));
  }

  // The handle is prepared only now: the handles of a burst's waiting requests would otherwise
  // all be made at once and fill the caches that the moving ones need.
  void launch(std::unique_ptr<Transfer> t) {
    if (auto error = prepare(*t)) {
      finish(std::move(t), {std::nullopt, error});
      return;
    }
    lazy_curl::curl_multi_add_handle(multi, t->easy);
    slots.admitted(t->host);
    t->moving = true;
    active.insert(t.release());
  }

  // Quiet transfers give up their place; queued ones take the room there is, or time out
  // waiting for it like a connection that does not come.
  void watchHosts() {
    const auto now = Clock::now();
    for (Transfer* t : active) {
      const bool quiet = t->quietSince(now);
      if (t->moving && quiet) slots.wentQuiet(t->host);
      if (!t->moving && !quiet) slots.movesAgain(t->host);
      t->moving = !quiet;
    }
    for (auto it = waiting.begin(); it != waiting.end();) {
      auto& queue = it->second;
      while (!queue.empty() && slots.hasRoom(it->first)) {
        auto t = std::move(queue.front());
        queue.pop_front();
        launch(std::move(t));
      }
      while (!queue.empty() && now >= queue.front()->queuedUntil()) {
        auto t = std::move(queue.front());
        queue.pop_front();
        const std::string message = "no connection to " + t->host + " within " + std::to_string(t->timeouts.connect.count()) + " ms";
        finish(std::move(t), {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Timeout, message))});
      }
      it = queue.empty() ? waiting.erase(it) : std::next(it);
    }
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = lazy_curl::curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      lazy_curl::curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      const CURLcode code = msg->data.result;
      std::unique_ptr<Transfer> t = detach(raw);
      if (code == CURLE_OK && redirect(t)) continue;
      ended.emplace_back(std::move(t), code);
    }
    if (!ended.empty()) replies.take(ended);
  }

  // Takes the transfer on to where a 3xx reply points, or ends it when it may not go there.
  // False when the reply is no redirect.
  bool redirect(std::unique_ptr<Transfer>& t) {
    long status = 0;
    char* location = nullptr;
    lazy_curl::curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    lazy_curl::curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
    if (!location || (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)) return false;
    // The transfer either goes on with the request that comes back or ends here.
    auto next = followRedirect(std::move(t->request), static_cast<int>(status), location);
    if (const auto* refusal = std::get_if<RedirectRefused>(&next)) {
      HttpResponse reply = takeResponse(*t, static_cast<int>(status));
      finish(std::move(t), {std::nullopt, refused(refusal->reason + " was not followed", std::move(reply))});
    } else if (t->redirects >= kMaxRedirects) {
      finish(std::move(t), {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Connection,
                                                                        "more than " + std::to_string(kMaxRedirects) + " redirects"))});
    } else {
      auto request = std::get<HttpRequest>(std::move(next));
      // A redirect that drops the body drops the file it stood for.
      if (std::holds_alternative<std::monostate>(request.body)) t->upload.file.reset();
      t->redirectTo(std::move(request));
      begin(std::move(t));
    }
    return true;
  }

  // Cuts the transfers that waited too long for their reply, or whose reply comes too slowly.
  void expireStalled() {
    const auto now = Clock::now();
    std::vector<Transfer*> stalled;
    for (Transfer* t : active)
      if (now >= t->deadline() && (!t->replyBegun || t->tooSlow(now))) stalled.push_back(t);
    for (Transfer* raw : stalled) {
      auto t = detach(raw);
      const std::string message =
          t->replyBegun      ? "the reply came slower than " + std::to_string(t->limits.minBytesPerSecond) + " bytes a second for " +
                                   std::to_string(t->timeouts.read.count()) + " ms"
          : t->lastActivity ? "no reply within " + std::to_string(t->timeouts.read.count()) + " ms"
                            : "no connection within " + std::to_string(t->timeouts.connect.count()) + " ms";
      finish(std::move(t), {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Timeout, message))});
    }
  }

  int waitMillis() const {
    auto wait = milliseconds(1000);
    const auto now = Clock::now();
    for (const Transfer* t : active)
      wait = std::min(wait, std::chrono::duration_cast<milliseconds>(t->deadline() - now) + milliseconds(1));
    for (const auto& [host, queue] : waiting)
      wait = std::min(wait, std::chrono::duration_cast<milliseconds>(queue.front()->queuedUntil() - now) + milliseconds(1));
    return static_cast<int>(std::max(wait, milliseconds(1)).count());
  }

  std::unique_ptr<Transfer> detach(Transfer* raw) {
    lazy_curl::curl_multi_remove_handle(multi, raw->easy);
    active.erase(raw);
    slots.ended(raw->host, raw->moving);
    raw->moving = false;
    return std::unique_ptr<Transfer>(raw);
  }
};

CurlEngine::CurlEngine() : impl_(std::make_unique<Impl>()) {}
CurlEngine::~CurlEngine() = default;

CurlEngine& CurlEngine::instance() {
  static CurlEngine engine;
  return engine;
}

void CurlEngine::start(HttpRequest request, HttpTimeouts timeouts, Upload upload, Done done) {
  impl_->submit(std::make_unique<Transfer>(std::move(request), timeouts, std::move(upload), std::move(done)));
}

}  // namespace platform
