#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/database/data_snapshot.h"
#include "platform/firebase/database/query_params.h"

namespace platform::firebase {

// A refused or failed database operation: "permission-denied", "invalid-argument",
// "invalid-data" (a reply or event nested too deep to read),
// "disconnected" (the stream could not be held), "unavailable" (transport).
class DatabaseException : public std::runtime_error {
 public:
  DatabaseException(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

namespace ServerValue {
DbJson timestamp();
DbJson increment(std::int64_t by);
DbJson increment(double by);
}  // namespace ServerValue

class DatabaseReference;
class FirebaseDatabase;

// A read of a node's children, ordered, ranged and limited. Value and child events come over
// the service's event stream; a listener resumes by itself after the connection breaks.
class Query {
 public:
  Query orderByChild(const std::string& path) const;
  Query orderByKey() const;
  Query orderByValue() const;
  Query limitToFirst(std::size_t n) const;
  Query limitToLast(std::size_t n) const;
  Query startAt(const DbJson& value) const;
  Query endAt(const DbJson& value) const;
  Query equalTo(const DbJson& value) const;

  engine::Future<DataSnapshot> get() const;
  // Each a single-subscription stream: listening opens the stream, cancelling closes it.
  engine::Stream<DatabaseEvent> onValue() const;
  engine::Stream<DatabaseEvent> onChildAdded() const;
  engine::Stream<DatabaseEvent> onChildChanged() const;
  engine::Stream<DatabaseEvent> onChildRemoved() const;

  DatabaseReference ref() const;
  const std::string& path() const { return path_; }  // "a/b", empty for the root
  const QuerySpec& spec() const { return spec_; }

 protected:
  Query(FirebaseDatabase* db, std::string path, QuerySpec spec) : db_(db), path_(std::move(path)), spec_(std::move(spec)) {}
  engine::Stream<DatabaseEvent> events(DatabaseEvent::Type type) const;

  FirebaseDatabase* db_;
  std::string path_;
  QuerySpec spec_;
};

struct TransactionResult {
  bool committed = false;
  DataSnapshot snapshot;
};

// What the REST interface cannot do: it holds no session, so a removal "on disconnect" is run
// by this client when it goes offline on purpose (goOffline, or the database's end); a client
// that dies takes its registrations with it.
class OnDisconnect {
 public:
  void remove();
  void cancel();

 private:
  friend class DatabaseReference;
  OnDisconnect(FirebaseDatabase* db, std::string path) : db_(db), path_(std::move(path)) {}
  FirebaseDatabase* db_;
  std::string path_;
};

class DatabaseReference : public Query {
 public:
  std::optional<std::string> key() const;
  DatabaseReference child(const std::string& path) const;
  DatabaseReference parent() const;
  DatabaseReference root() const;
  // A child with a new key: time-ordered and unique; nothing is written.
  DatabaseReference push() const;

  engine::Future<void> set(DbJson value) const;
  // Multi-path: each key a relative path ("a/b") that is replaced; null removes.
  engine::Future<void> update(DbJson values) const;
  engine::Future<void> remove() const;
  // Compare-and-set with the service's ETags, retried on conflict (up to 25 times). `update`
  // gets the current value (null when missing) and returns the new one, or none to abort.
  engine::Future<TransactionResult> runTransaction(std::function<std::optional<DbJson>(const DbJson&)> update) const;
  OnDisconnect onDisconnect() const { return OnDisconnect(db_, path_); }

 private:
  friend class Query;
  friend class FirebaseDatabase;
  DatabaseReference(FirebaseDatabase* db, std::string path) : Query(db, std::move(path), {}) {}
  static engine::Future<TransactionResult> transact(DatabaseReference self,
                                                    std::function<std::optional<DbJson>(const DbJson&)> update);
};

// One database of one app, at one address. Requests carry the app's signed-in ID token.
class FirebaseDatabase {
 public:
  static FirebaseDatabase& instanceFor(FirebaseApp& app, const std::string& databaseUrl);
  ~FirebaseDatabase();

  DatabaseReference ref(const std::string& path = "");
  const std::string& url() const { return url_; }
  FirebaseApp& app() const { return app_; }

  // Runs the on-disconnect removals now.
  engine::Future<void> goOffline();

  // Internal: a REST call on `path` (".json" appended), with the ID token.
  struct Call {
    int method = 0;  // platform::HttpMethod
    std::string path;
    std::string query;
    std::optional<std::string> body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool conflictIsAnswer = false;  // 412 comes back as a reply instead of failing
  };
  struct Reply {
    int status = 0;
    std::shared_ptr<const DbJson> body;
    std::optional<std::string> etag;
  };
  engine::Future<Reply> call(Call call);
  std::string streamUrl(const std::string& path, const std::string& query, const std::optional<std::string>& idToken) const;
  engine::Future<std::optional<std::string>> idToken(bool forceRefresh);

  void addOnDisconnectRemoval(const std::string& path);
  void cancelOnDisconnect(const std::string& path);

 private:
  FirebaseDatabase(FirebaseApp& app, std::string url) : app_(app), url_(std::move(url)) {}
  FirebaseApp& app_;
  std::string url_;
  std::vector<std::string> removeOnDisconnect_;
};

}  // namespace platform::firebase
