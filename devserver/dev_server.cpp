#include "devserver/dev_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "devserver/api_guard.h"
#include "devserver/drop_connection.h"
#include "devserver/envelope.h"
#include "devserver/routes/routes.h"
#include "devserver/routes/test_maker_routes.h"
#include "devserver/time_server.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;
using Handled = httplib::Server::HandlerResponse;

// Long enough to outlast any client read time-out a test sets, short enough not to hang a demo.
constexpr std::chrono::milliseconds kSlowReplyLimit{10'000};

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// One thread per connection. Event streams and idle keep-alive connections each hold their
// thread for as long as they live, so a fixed pool starves: new connections wait for an idle
// one's keep-alive time-out.
class ConnectionThreads final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    reapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    threads_.push_back({std::thread([fn = std::move(fn), done] {
                          fn();
                          *done = true;
                        }),
                        done});
  }

  void shutdown() override {
    std::vector<Worker> all;
    {
      std::lock_guard lock(mutex_);
      all = std::move(threads_);
    }
    for (auto& worker : all) worker.thread.join();
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void reapFinished() {
    std::erase_if(threads_, [](Worker& worker) {
      if (!*worker.done) return false;
      worker.thread.join();
      return true;
    });
  }

  std::mutex mutex_;
  std::vector<Worker> threads_;
};

// httplib's default options add SO_REUSEPORT, with which a second server binds the same port
// and the two share its connections at random. SO_REUSEADDR alone still allows a restart while
// the last run's connections linger in TIME_WAIT.
// Connections waiting to be accepted: every client of a busy demo or benchmark at once.
constexpr int kListenBacklog = 512;

void exclusiveSocketOptions(socket_t sock) {
  int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// httplib answers 400 to a multipart form of no parts (the body is only the closing delimiter),
// which clients send for an empty form and the back-end takes as a form without fields. Before
// the body is read, such a request's content type becomes plain bytes, so that it reaches its
// route with no form fields. The request object is httplib's own non-const one.
void acceptEmptyForm(const httplib::Request& req) {
  if (!req.is_multipart_form_data()) return;
  const std::string type = req.get_header_value("Content-Type");
  const auto at = type.find("boundary=");
  if (at == std::string::npos) return;
  std::string boundary = type.substr(at + 9);
  boundary = boundary.substr(0, boundary.find(';'));
  if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') boundary = boundary.substr(1, boundary.size() - 2);
  const std::string closing = "--" + boundary + "--\r\n";
  if (req.get_header_value("Content-Length") != std::to_string(closing.size())) return;
  auto& headers = const_cast<httplib::Headers&>(req.headers);
  headers.erase("Content-Type");
  headers.emplace("Content-Type", "application/octet-stream");
}

void logRequest(const httplib::Request& req, const httplib::Response& res) {
  // One write per line, so that lines of concurrent connections never interleave.
  const std::string line = req.method + " " + req.target + " " + std::to_string(res.status) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// The state folder is made on start, so that the first write has somewhere to go.
std::filesystem::path treeFile(const DevServerOptions& options) {
  if (!options.rtdbFile.empty() || options.stateDir.empty()) return options.rtdbFile;
  std::filesystem::create_directories(options.stateDir);
  return options.stateDir / "rtdb-tree.json";
}

}  // namespace

std::filesystem::path DevServerOptions::defaultDataDir() { return BF_DEVSERVER_DATA_DIR; }

struct DevServer::Impl {
  DevServerOptions options;
  BackendSettings settings;
  DataStore data;
  AccountBook accounts;
  PurchaseBook purchases;
  httplib::Server server;
  FaultTable faults;
  MediaOptions media;
  GeneratedFiles generatedFiles;
  TimeServer timeServer;
  std::thread thread;
  int port = -1;
  socket_t listening = INVALID_SOCKET;
  mutable std::mutex seenMutex;
  std::map<std::string, std::vector<std::map<std::string, std::string>>> seen;
  std::map<std::string, std::vector<std::map<std::string, std::string>>> seenHeaders;

  explicit Impl(DevServerOptions o)
      : options(std::move(o)),
        settings(BackendSettings::load(options.dataDir / "backend.json")),
        data(options.dataDir),
        accounts(data, options.stateDir.empty() ? std::filesystem::path() : options.stateDir / "accounts.json"),
        purchases(options.stateDir.empty() ? std::filesystem::path() : options.stateDir / "purchases.json"),
        media{options.mediaDir, options.mediaReferer} {
    server.new_task_queue = [] { return new ConnectionThreads(); };
    server.set_socket_options([this](socket_t sock) {
      exclusiveSocketOptions(sock);
      listening = sock;  // the last one offered is the one bound
    });
    if (options.verbose) server.set_logger(logRequest);
    server.set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; Nagle would hold the second for the peer's ACK.
    server.set_tcp_nodelay(true);
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) { return screen(req, res); });
    server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) { noteFields(req); });
    RouteContext context{server, settings, data, accounts, purchases};
    addEchoRoutes(context);
    addDoubtRoutes(context);
    addDiscussionRoutes(context);
    addAuthRoutes(context);
    addRtdbRoutes(context, {.file = treeFile(options), .sample = options.rtdbSample}, options.inspect);
    if (options.inspect) addInspectRoute();
    addIdentityRoutes(context);
    addTopicRoutes(context);
    addConfigRoutes(context);
    addVideoRoutes(context);
    addCatalogueRoutes(context);
    addHomeRoutes(context);
    addCourseContentRoutes(context);
    addFolderContentRoutes(context);
    addMediaRoutes(context, media);
    addGeneratedFileRoutes(context, generatedFiles);
    addUploadRoutes(context);
    addWalkRoutes(context);
    addDocumentRoutes(context);
    addFreeCourseRoutes(context);
    addTestRoutes(context);
    addTestSeriesRoutes(context);
    addQuizRoutes(context);
    addOmrRoutes(context);
    addTestMakerRoutes(context);
    addPaymentRoutes(context);
    addBuyingRoutes(context);
    addSupportRoutes(context);
    addLiveRoutes(context);
    addContentRoutes(context);
    addSocialRoutes(context);
    addMediaContentRoutes(context);
    addDataRoutes(context);  // last: the catch-all for files
  }

  // GET /inspect/requests?path=<path>: the fields of the recent requests to that path, oldest first.
  void addInspectRoute() {
    server.Get("/inspect/requests", [this](const httplib::Request& req, httplib::Response& res) {
      nlohmann::json list = nlohmann::json::array();
      {
        std::lock_guard lock(seenMutex);
        if (auto found = seen.find(req.get_param_value("path")); found != seen.end())
          for (const auto& fields : found->second) list.push_back(fields);
      }
      res.set_content(list.dump(), "application/json");
    });
  }

  void noteFields(const httplib::Request& req) {
    // The inspection itself is not what the app sent.
    if (startsWith(req.path, "/inspect/")) return;
    std::map<std::string, std::string> fields;
    for (const auto& [name, value] : req.params) fields[name] = value;
    for (const auto& [name, part] : req.files) fields[name] = part.content;
    // A JSON body's top-level keys, texts as they are and other values as JSON.
    if (req.get_header_value("Content-Type").find("application/json") != std::string::npos) {
      const Json body = Json::parse(req.body, nullptr, false);
      if (body.is_object())
        for (const auto& [name, value] : body.items()) fields[name] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : req.headers)
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") headers[name] = value;
    std::lock_guard lock(seenMutex);
    // The recent ones are what tests look at.
    auto keepRecent = [](auto& list, auto entry) {
      list.push_back(std::move(entry));
      if (list.size() > 64) list.erase(list.begin());
    };
    keepRecent(seen[req.path], std::move(fields));
    keepRecent(seenHeaders[req.path], std::move(headers));
  }

  Handled screen(const httplib::Request& req, httplib::Response& res) {
    acceptEmptyForm(req);
    const Handled handled = answerBeforeRouting(req, res);
    // An answer given here leaves the request's body unread on the connection, where it would
    // be taken for the next request: such a connection is not kept.
    if (handled == Handled::Handled && carriesBody(req)) res.set_header("Connection", "close");
    return handled;
  }

  static bool carriesBody(const httplib::Request& req) {
    return req.get_header_value<uint64_t>("Content-Length") > 0 || req.has_header("Transfer-Encoding");
  }

  Handled answerBeforeRouting(const httplib::Request& req, httplib::Response& res) {
    if (auto fault = faults.find(req.path)) return inject(*fault, req, res);
    if (refusesMedia(req, media)) {
      res.status = 403;
      return Handled::Handled;
    }
    std::optional<Refusal> refusal;
    if (startsWith(req.path, "/api/post/doubtnut_"))
      refusal = checkDoubtClient(req, settings);
    else if (startsWith(req.path, "/api/") || startsWith(req.path, "/testpass/") || startsWith(req.path, "/partner/api/"))
      refusal = checkClient(req, settings);
    if (!refusal) return Handled::Unhandled;
    refuse(res, refusal->status, refusal->message);
    return Handled::Handled;
  }

  Handled inject(const Fault& fault, const httplib::Request& req, httplib::Response& res) {
    switch (fault.kind) {
      case FaultKind::Envelope: refuse(res, fault.status, fault.message); break;
      case FaultKind::NonJsonBody:
        res.status = fault.status;
        res.set_content("<html><body><h1>" + fault.message + "</h1></body></html>", "text/html");
        break;
      case FaultKind::JsonListBody: replyJson(res, fault.status, Json::array({Json{{"message", fault.message}}})); break;
      case FaultKind::NoMessageBody: replyJson(res, fault.status, Json{{"status", fault.status}, {"data", Json::array()}}); break;
      case FaultKind::EmptyList:
        replyJson(res, fault.status, Json{{"status", fault.status}, {"message", fault.message}, {"msg", fault.message}, {"data", Json::array()}});
        break;
      case FaultKind::Slow: {
        faults.waitWhileSlow(req.path, kSlowReplyLimit);
        // A test that holds a reply and then sets another fault has the held one fail that way.
        const auto now = faults.find(req.path);
        if (now && now->kind != FaultKind::Slow) return inject(*now, req, res);
        replyOk(res, Json::array(), "Late");
        break;
      }
      case FaultKind::Dropped: dropConnection(req); break;
      case FaultKind::GivenBody:
        res.status = fault.status;
        res.set_content(fault.body, "application/json");
        break;
      case FaultKind::Truncated: {
        const std::string body = Json{{"status", 200}, {"message", fault.message}, {"data", Json::array()}}.dump();
        res.status = 200;
        res.set_content_provider(body.size(), "application/json", [body](size_t, size_t, httplib::DataSink& sink) {
          sink.write(body.data(), body.size() / 2);
          return false;  // closes the connection short of the promised length
        });
        break;
      }
    }
    return Handled::Handled;
  }
};

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

DevServer::~DevServer() { stop(); }

void DevServer::start() {
  if (impl_->thread.joinable()) return;
  auto& server = impl_->server;
  const std::string& host = impl_->options.host;
  errno = 0;
  if (impl_->options.port == 0)
    impl_->port = server.bind_to_any_port(host);
  else
    impl_->port = server.bind_to_port(host, impl_->options.port) ? impl_->options.port : -1;
  if (impl_->port <= 0) {
    const int error = errno;
    const std::string where = host + ":" + std::to_string(impl_->options.port);
    if (error == EADDRINUSE) throw std::runtime_error("port " + where + " is already in use");
    throw std::runtime_error("cannot listen on " + where + (error ? std::string(": ") + std::strerror(error) : ""));
  }
  // The library listens with a queue of 5: a room's worth of clients connecting at once would
  // wait out their one-second SYN retransmit. Listening again on the bound socket resizes it.
  ::listen(impl_->listening, kListenBacklog);
  impl_->thread = std::thread([&server] { server.listen_after_bind(); });
  // httplib has no "ready" signal; it flips is_running just before accepting.
  while (!server.is_running()) std::this_thread::yield();
  // The time server takes the same number for UDP where it can, so one address names both.
  if (!impl_->timeServer.start(host, impl_->port) && !impl_->timeServer.start(host, 0))
    throw std::runtime_error("cannot answer network time on " + host);
}

void DevServer::stop() {
  impl_->timeServer.stop();
  impl_->faults.releaseAll();
  impl_->generatedFiles.release();
  impl_->server.stop();
  if (impl_->port > 0) dropConnectionsOnPort(impl_->port);
  if (impl_->thread.joinable()) impl_->thread.join();
}

int DevServer::port() const { return impl_->port; }
int DevServer::timePort() const { return impl_->timeServer.port(); }
void DevServer::setClockSkew(std::chrono::milliseconds skew) { impl_->timeServer.setSkew(skew); }
int DevServer::timeQueries() const { return impl_->timeServer.answered(); }
std::string DevServer::rootUrl() const { return "http://" + impl_->options.host + ":" + std::to_string(impl_->port) + "/"; }
std::string DevServer::apiBaseUrl() const { return rootUrl() + "api/"; }
std::string DevServer::testPassBaseUrl() const { return rootUrl() + "testpass/"; }
void DevServer::serveLiveStream(const std::filesystem::path& dir) {
  for (const char* mount : {"/live/stream", "/live/timeshift", "/liveclasses/stream"})
    impl_->server.set_mount_point(mount, dir.string());
}

FaultTable& DevServer::faults() { return impl_->faults; }
GeneratedFiles& DevServer::generatedFiles() { return impl_->generatedFiles; }

std::vector<std::map<std::string, std::string>> DevServer::requestsTo(const std::string& path) const {
  std::lock_guard lock(impl_->seenMutex);
  auto found = impl_->seen.find(path);
  return found == impl_->seen.end() ? std::vector<std::map<std::string, std::string>>{} : found->second;
}

std::vector<std::map<std::string, std::string>> DevServer::requestHeadersTo(const std::string& path) const {
  std::lock_guard lock(impl_->seenMutex);
  auto found = impl_->seenHeaders.find(path);
  return found == impl_->seenHeaders.end() ? std::vector<std::map<std::string, std::string>>{} : found->second;
}

}  // namespace devserver
