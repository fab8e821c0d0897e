#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/rtdb/query.h"
#include "devserver/rtdb/rules.h"
#include "devserver/rtdb/tokens.h"
#include "devserver/rtdb/tree.h"

namespace devserver::rtdb {

struct DatabaseOptions {
  std::filesystem::path file;                     // empty: the tree lives in memory only
  std::filesystem::path sample;                   // the first tree when `file` holds none (a missing file: none)
  std::chrono::milliseconds keepAlive{30'000};    // idle time before a stream's keep-alive event
};

// One open event stream: what the service has queued for it, taken by the connection's writer.
// Listeners of one place share each event's text.
class Listener {
 public:
  using Event = std::shared_ptr<const std::string>;
  // Waits up to `wait` for events; empty when none came. Once one is there, waits on until
  // `gatherUntil` for the rest of a burst to join it (a close ends the wait).
  std::vector<Event> take(std::chrono::milliseconds wait, std::chrono::steady_clock::time_point gatherUntil = {});
  void push(std::string event);
  // Queues without waking the writer, for a burst that ends with one `wake`.
  void enqueue(Event event);
  void wake();
  void close();
  bool closed() const;

 private:
  friend class DatabaseService;
  Path path;
  std::optional<Query> query;
  Value lastSent;  // the query's last answer
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable closedCv_;  // only a close ends a gathering writer's wait
  std::vector<Event> pending_;
  bool closed_ = false;
};

struct ServiceReply {
  int status = 200;
  std::string body;  // JSON
  std::optional<std::string> etag;
};

// The realtime database behind the REST routes: the tree, its rules and its listeners. Every
// request runs under one lock, so server increments and compare-and-set never interleave; the
// events a write makes are handed out after that lock is released.
class DatabaseService {
 public:
  DatabaseService(DatabaseOptions options, IdentitySettings identity);

  std::optional<TokenClaims> authenticate(const std::string& idToken) const;

  ServiceReply get(const Path& path, const std::optional<Query>& query, const std::optional<TokenClaims>& auth, bool wantEtag);
  ServiceReply put(const Path& path, const std::string& body, const std::optional<TokenClaims>& auth,
                   const std::optional<std::string>& ifMatch);
  ServiceReply patch(const Path& path, const std::string& body, const std::optional<TokenClaims>& auth);
  ServiceReply post(const Path& path, const std::string& body, const std::optional<TokenClaims>& auth);
  ServiceReply remove(const Path& path, const std::optional<TokenClaims>& auth, const std::optional<std::string>& ifMatch);

  // A new stream with its first `put` queued, or a refusal.
  std::shared_ptr<Listener> listen(const Path& path, std::optional<Query> query, const std::optional<TokenClaims>& auth,
                                   ServiceReply& refusal);
  void unlisten(const std::shared_ptr<Listener>& listener);
  void closeAll();
  // The value at `path` as JSON, read past the rules: for the tests' inspection route only.
  std::string inspect(const Path& path);

  const DatabaseOptions& options() const { return options_; }
  static std::string event(const std::string& name, const std::string& data);

 private:
  ServiceReply apply(std::vector<Write> writes, const std::optional<TokenClaims>& auth, ServiceReply ok,
                     const std::optional<std::string>& ifMatch = std::nullopt,
                     const std::optional<Path>& patchBase = std::nullopt);
  using Delivery = std::pair<std::shared_ptr<Listener>, Listener::Event>;
  // The events that `writes` make for each listener, in the listeners' order.
  std::vector<Delivery> notify(const std::vector<Write>& writes, const std::optional<Path>& patchBase);
  void save();
  std::string newPushKey();

  DatabaseOptions options_;
  IdentitySettings identity_;
  std::mutex mutex_;
  std::mutex deliveryMutex_;  // held while one write's events are handed to the listeners
  Tree tree_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::int64_t lastPushMs_ = 0;
  std::string lastRandom_;
};

}  // namespace devserver::rtdb
