#include "platform/http/curl_engine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/http/host_slots.h"
#include "platform/http/lazy_curl.h"
#include "platform/http/redirect_rule.h"
#include "platform/text/json_depth.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kMaxRedirects = 5;
// Enough parallel transfers per host for a screen's worth of requests without opening hundreds;
// one quiet for this long no longer holds a place.
constexpr int kMovingPerHost = 16;
constexpr int kOpenPerHost = 64;
constexpr milliseconds kQuietAfter{1000};

// One request in flight. Lives on the transfer thread from submission to completion.
struct Transfer {
  HttpRequest request;
  HttpTimeouts timeouts;
  std::optional<milliseconds> total;  // the whole transfer's, from `started`
  HttpLimits limits;
  CurlEngine::Done done;
  int redirects = 0;
  bool tooLarge = false;
  std::string host;     // originKey of the address; what the per-host limits count by
  bool moving = false;  // counts against its host's moving transfers

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  std::size_t uploadOffset = 0;

  HttpResponse response;
  Clock::time_point started = Clock::now();
  std::optional<Clock::time_point> lastActivity;  // set once the connection is up
  curl_off_t seenUp = 0;
  curl_off_t seenDown = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer(HttpRequest r, HttpTimeouts t, std::optional<milliseconds> whole, CurlEngine::Done d)
      : request(std::move(r)), timeouts(t), total(whole), limits(request.limits.value_or(HttpLimits{})), done(std::move(d)) {}
  ~Transfer() { release(); }

  void release() {
    if (easy) lazy_curl::curl_easy_cleanup(easy);
    if (headerList) lazy_curl::curl_slist_free_all(headerList);
    if (mime) lazy_curl::curl_mime_free(mime);
    easy = nullptr;
    headerList = nullptr;
    mime = nullptr;
  }

  // The next hop of a redirect: a new handle (the connections stay with the engine) and a new reply.
  void redirectTo(HttpRequest next) {
    release();
    request = std::move(next);
    ++redirects;
    uploadOffset = 0;
    response = HttpResponse{};
    tooLarge = false;
    errorBuffer[0] = '\0';
    touch();
  }

  // Before the connection is up only the connect time-out applies (libcurl enforces it); this
  // is a backstop should it not.
  Clock::time_point deadline() const {
    const auto stalled = lastActivity ? *lastActivity + timeouts.read : started + timeouts.connect + timeouts.read;
    return total ? std::min(stalled, started + *total) : stalled;
  }
  bool pastTotal(Clock::time_point now) const { return total && now >= started + *total; }
  void touch() { lastActivity = Clock::now(); }
  bool quietSince(Clock::time_point now) const { return now - lastActivity.value_or(started) >= kQuietAfter; }
  // Waiting for room at its host counts as waiting for a connection.
  Clock::time_point queuedUntil() const { return lastActivity.value_or(started) + timeouts.connect; }
};

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// Each status line starts a new header block (redirects, "100 Continue"); the last one is the reply.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  t.touch();
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    t.response.headers.clear();
    t.response.statusText.clear();
    const auto codeStart = line.find(' ');
    if (codeStart != std::string_view::npos) {
      const auto textStart = line.find(' ', codeStart + 1);
      if (textStart != std::string_view::npos) t.response.statusText = std::string(trim(line.substr(textStart + 1)));
    }
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    t.response.headers.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  }
  return size * count;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  t.touch();
  // libcurl hands over decoded bytes a piece at a time: a compressed bomb stops at the cap.
  if (t.response.body.size() + size * count > t.limits.maxBodyBytes) {
    t.tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t.response.body.append(data, size * count);
  return size * count;
}

std::size_t onUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const auto& bytes = std::get<RawBody>(t.request.body).bytes;
  const std::size_t n = std::min(size * count, bytes.size() - t.uploadOffset);
  std::memcpy(buffer, bytes.data() + t.uploadOffset, n);
  t.uploadOffset += n;
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto& t = *static_cast<Transfer*>(user);
  if (downloaded != t.seenDown || uploaded != t.seenUp) {
    t.seenDown = downloaded;
    t.seenUp = uploaded;
    t.touch();
  }
  return 0;
}

// The connection is up (new or reused) and the request is about to go out.
int onConnected(void* user, char*, char*, int, int) {
  static_cast<Transfer*>(user)->touch();
  return CURL_PREREQFUNC_OK;
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) { return findHeader(headers, name).has_value(); }

void addHeaderLine(curl_slist*& list, const std::string& name, const std::string& value) {
  // "Name:" would remove the header; "Name;" sends it with an empty value.
  const std::string line = value.empty() ? name + ";" : name + ": " + value;
  list = lazy_curl::curl_slist_append(list, line.c_str());
}

class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void setupBody(Transfer& t) {
  CURL* e = t.easy;
  const bool isPut = t.request.method == HttpMethod::Put;
  std::visit(
      [&](const auto& body) {
        using B = std::decay_t<decltype(body)>;
        if constexpr (std::is_same_v<B, std::monostate>) {
          if (isPut) {
            lazy_curl::curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            lazy_curl::curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(0));
          } else if (t.request.method != HttpMethod::Get) {
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            // libcurl would otherwise announce a form body that is not there.
            if (!hasHeader(t.request.headers, "Content-Type")) t.headerList = lazy_curl::curl_slist_append(t.headerList, "Content-Type:");
          }
        } else if constexpr (std::is_same_v<B, RawBody>) {
          if (isPut) {
            lazy_curl::curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            lazy_curl::curl_easy_setopt(e, CURLOPT_READFUNCTION, onUpload);
            lazy_curl::curl_easy_setopt(e, CURLOPT_READDATA, &t);
            lazy_curl::curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.bytes.size()));
          } else {
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.bytes.size()));
            lazy_curl::curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.bytes.data());
          }
          if (!hasHeader(t.request.headers, "Content-Type") && !body.contentType.empty())
            addHeaderLine(t.headerList, "Content-Type", body.contentType);
        } else {
          t.mime = lazy_curl::curl_mime_init(e);
          for (const auto& field : body.fields) {
            curl_mimepart* part = lazy_curl::curl_mime_addpart(t.mime);
            lazy_curl::curl_mime_name(part, field.name.c_str());
            lazy_curl::curl_mime_data(part, field.value.data(), field.value.size());
          }
          for (const auto& file : body.files) {
            curl_mimepart* part = lazy_curl::curl_mime_addpart(t.mime);
            lazy_curl::curl_mime_name(part, file.name.c_str());
            if (lazy_curl::curl_mime_filedata(part, file.path.c_str()) != CURLE_OK)
              throw SetupError("cannot read form file " + file.path.string());
            if (!file.fileName.empty()) lazy_curl::curl_mime_filename(part, file.fileName.c_str());
            lazy_curl::curl_mime_type(part, file.contentType.empty() ? "application/octet-stream" : file.contentType.c_str());
          }
          lazy_curl::curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        }
      },
      t.request.body);
  switch (t.request.method) {
    case HttpMethod::Get: lazy_curl::curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Post: break;
    case HttpMethod::Put:
      if (std::holds_alternative<MultipartBody>(t.request.body)) lazy_curl::curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpMethod::Patch: lazy_curl::curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
    case HttpMethod::Delete: lazy_curl::curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
  }
}

void setup(Transfer& t) {
  t.easy = lazy_curl::curl_easy_init();
  if (!t.easy) throw SetupError("libcurl could not create a transfer");
  CURL* e = t.easy;
  lazy_curl::curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  lazy_curl::curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  lazy_curl::curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed by the engine, which decides what may go along (redirect_rule.h).
  lazy_curl::curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  lazy_curl::curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.timeouts.connect.count()));
  // The slowest average a transfer may keep up for as long as the read time-out.
  const auto window = std::chrono::ceil<std::chrono::seconds>(t.timeouts.read);
  lazy_curl::curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(t.limits.minBytesPerSecond));
  lazy_curl::curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<long long>(1, window.count())));
  lazy_curl::curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBodyBytes));
  lazy_curl::curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  lazy_curl::curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  lazy_curl::curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  lazy_curl::curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  lazy_curl::curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  lazy_curl::curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  lazy_curl::curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
  lazy_curl::curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
  for (const auto& [name, value] : t.request.headers) addHeaderLine(t.headerList, name, value);
  setupBody(t);
  // A round trip saved per upload; the servers we talk to never refuse a body.
  t.headerList = lazy_curl::curl_slist_append(t.headerList, "Expect:");
  lazy_curl::curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
}

HttpErrorKind kindOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::Timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpErrorKind::BadAddress;
    default: return HttpErrorKind::Connection;
  }
}

std::exception_ptr refused(std::string message, std::optional<HttpResponse> response = std::nullopt) {
  return std::make_exception_ptr(HttpError(HttpErrorKind::Refused, std::move(message), std::move(response)));
}

TransferOutcome outcomeOf(Transfer& t, CURLcode code) {
  if ((code == CURLE_WRITE_ERROR && t.tooLarge) || code == CURLE_FILESIZE_EXCEEDED)
    return {std::nullopt, refused("the reply is larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes")};
  if (code != CURLE_OK) {
    std::string message = t.errorBuffer[0] ? t.errorBuffer : lazy_curl::curl_easy_strerror(code);
    return {std::nullopt, std::make_exception_ptr(HttpError(kindOf(code), std::move(message)))};
  }
  long status = 0;
  lazy_curl::curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  HttpResponse response = std::move(t.response);
  response.status = static_cast<int>(status);
  if (auto type = response.header("Content-Type"); type && isJsonContentType(*type) && !response.body.empty()) {
    if (!jsonNestsWithin(response.body))
      return {std::nullopt, refused("the reply's JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels", std::move(response))};
    auto parsed = nlohmann::ordered_json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) response.json = std::make_shared<nlohmann::ordered_json>(std::move(parsed));
  }
  if (response.status >= 200 && response.status <= 299) return {std::move(response), nullptr};
  std::string message = "HTTP " + std::to_string(response.status);
  if (!response.statusText.empty()) message += " " + response.statusText;
  return {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Status, std::move(message), std::move(response)))};
}

}  // namespace

struct CurlEngine::Impl {
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> pending;  // guarded by mutex
  bool stopping = false;                          // guarded by mutex

  CURLM* multi = nullptr;
  std::unordered_set<Transfer*> active;  // transfer thread only; owned
  // Transfers waiting for room at their host, in arrival order (transfer thread only).
  std::unordered_map<std::string, std::deque<std::unique_ptr<Transfer>>> waiting;
  HostSlots slots{kMovingPerHost, kOpenPerHost};
  std::thread thread;

  Impl() {
    lazy_curl::curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = lazy_curl::curl_multi_init();
    // The engine admits transfers per host itself (HostSlots); this only backs it up.
    lazy_curl::curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kOpenPerHost));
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
    {
      std::lock_guard lock(mutex);
      pending.push_back(std::move(transfer));
    }
    lazy_curl::curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> incoming;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        incoming.swap(pending);
      }
      for (auto& t : incoming) begin(std::move(t));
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
    t->host = originKey(t->request.url);
    if (!slots.hasRoom(t->host)) {
      waiting[t->host].push_back(std::move(t));
      return;
    }
    launch(std::move(t));
  }

  void launch(std::unique_ptr<Transfer> t) {
    try {
      setup(*t);
    } catch (const std::exception& e) {
      finish(std::move(t), {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::BadAddress, e.what()))});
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
      auto outcome = outcomeOf(*t, code);
      finish(std::move(t), std::move(outcome));
    }
  }

  // Takes the transfer on to where a 3xx reply points, or ends it when it may not go there.
  // False when the reply is no redirect.
  bool redirect(std::unique_ptr<Transfer>& t) {
    long status = 0;
    char* location = nullptr;
    lazy_curl::curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    lazy_curl::curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
    if (!location || (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)) return false;
    auto next = followRedirect(t->request, static_cast<int>(status), location);
    HttpResponse reply = t->response;
    reply.status = static_cast<int>(status);
    if (const auto* refusal = std::get_if<RedirectRefused>(&next)) {
      finish(std::move(t), {std::nullopt, refused(refusal->reason + " was not followed", std::move(reply))});
    } else if (t->redirects >= kMaxRedirects) {
      finish(std::move(t), {std::nullopt, std::make_exception_ptr(HttpError(HttpErrorKind::Connection,
                                                                        "more than " + std::to_string(kMaxRedirects) + " redirects"))});
    } else {
      t->redirectTo(std::get<HttpRequest>(std::move(next)));
      begin(std::move(t));
    }
    return true;
  }

  void expireStalled() {
    const auto now = Clock::now();
    std::vector<Transfer*> stalled;
    for (Transfer* t : active)
      if (now >= t->deadline()) stalled.push_back(t);
    for (Transfer* raw : stalled) {
      auto t = detach(raw);
      const auto limit = t->lastActivity ? t->timeouts.read : t->timeouts.connect;
      const std::string message = t->pastTotal(now) ? "no whole reply within " + std::to_string(t->total->count()) + " ms"
                                                    : "no reply within " + std::to_string(limit.count()) + " ms";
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

  static void finish(std::unique_ptr<Transfer> t, TransferOutcome outcome) {
    auto done = std::move(t->done);
    t.reset();  // free the handle before the caller hears back
    done(std::move(outcome));
  }
};

CurlEngine::CurlEngine() : impl_(std::make_unique<Impl>()) {}
CurlEngine::~CurlEngine() = default;

CurlEngine& CurlEngine::instance() {
  static CurlEngine engine;
  return engine;
}

void CurlEngine::start(HttpRequest request, HttpTimeouts timeouts, std::optional<milliseconds> total, Done done) {
  impl_->submit(std::make_unique<Transfer>(std::move(request), timeouts, total, std::move(done)));
}

}  // namespace platform
