/*
 * Builds queries and references, and runs their one-time reads, writes and transactions over REST.
 * A query is a value made of a database pointer, a path and a spec; refining it yields a new one,
 * and a reference is a query with an empty spec. Requests go through FirebaseDatabase::call(),
 * which adds the ID token and turns HTTP failures into DatabaseException. The database pointer is
 * not owned, so the database must outlive its references and their pending requests.
 */
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/firebase/database/firebase_database.h"
#include "platform/firebase/database/push_id.h"
#include "platform/http/http_request.h"

namespace platform::firebase {

namespace {

// Counts the writes only; with the first read, a transaction makes at most 26 calls.
constexpr int kTransactionAttempts = 25;

// Joins with single slashes and drops empty pieces: "a" and "/b//c/" give "a/b/c". The base is
// taken as it stands, so it must already have that form.
std::string joinPaths(const std::string& base, const std::string& tail) {
  std::string out = base;
  for (std::size_t start = 0; start <= tail.size();) {
    std::size_t end = tail.find('/', start);
    if (end == std::string::npos) end = tail.size();
    const std::string segment = tail.substr(start, end - start);
    start = end + 1;
    if (segment.empty()) continue;
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

// FirebaseDatabase::Call holds the verb as a plain int, which call() casts back to HttpMethod.
int method(HttpMethod m) { return static_cast<int>(m); }

// Asks the server to leave the written value out of its answer, which set(), update() and remove()
// do not read. Transactions go without it because they return that value.
const std::string kSilent = "print=silent";

}  // namespace

// Changes a copy of the spec, as the modifiers below do, so one base query can be refined in
// several ways. A later ordering call replaces the earlier order.
Query Query::orderByChild(const std::string& path) const {
  QuerySpec spec = spec_;
  spec.order = QuerySpec::Order::child;
  spec.child = path;
  return Query(db_, path_, spec);
}

Query Query::orderByKey() const {
  QuerySpec spec = spec_;
  spec.order = QuerySpec::Order::key;
  return Query(db_, path_, spec);
}

Query Query::orderByValue() const {
  QuerySpec spec = spec_;
  spec.order = QuerySpec::Order::value;
  return Query(db_, path_, spec);
}

Query Query::limitToFirst(std::size_t n) const {
  QuerySpec spec = spec_;
  spec.limitToFirst = n;
  return Query(db_, path_, spec);
}

Query Query::limitToLast(std::size_t n) const {
  QuerySpec spec = spec_;
  spec.limitToLast = n;
  return Query(db_, path_, spec);
}

// The bound sits behind a shared pointer, so further copies of the spec share the JSON instead of
// duplicating it.
Query Query::startAt(const DbJson& value) const {
  QuerySpec spec = spec_;
  spec.startAt = std::make_shared<const DbJson>(value);
  return Query(db_, path_, spec);
}

Query Query::endAt(const DbJson& value) const {
  QuerySpec spec = spec_;
  spec.endAt = std::make_shared<const DbJson>(value);
  return Query(db_, path_, spec);
}

Query Query::equalTo(const DbJson& value) const {
  QuerySpec spec = spec_;
  spec.equalTo = std::make_shared<const DbJson>(value);
  return Query(db_, path_, spec);
}

DatabaseReference Query::ref() const { return DatabaseReference(db_, path_); }

engine::Future<DataSnapshot> Query::get() const {
  // Spec and path are copied because they are needed after the wait, when a temporary Query may
  // already be gone.
  QuerySpec spec = spec_;
  std::string path = path_;
  // The REST interface needs an order before any range or limit; key order is the default.
  if (spec.order == QuerySpec::Order::none && !spec.isDefault()) spec.order = QuerySpec::Order::key;
  // Named, not a temporary: g++ 12 destroys a braced argument of a co_awaited call twice.
  FirebaseDatabase::Call read{.method = method(HttpMethod::Get), .path = path, .query = spec.queryString()};
  auto reply = co_await db_->call(std::move(read));
  // The children are sorted here because the REST interface returns a JSON object, whose members
  // come in no promised order.
  auto value = std::make_shared<const DbJson>(renderDb(orderedChildren(normalizeDb(*reply.body), spec)));
  auto slash = path.rfind('/');
  std::optional<std::string> key;
  // The key is the last piece of the path: "rooms/7" gives "7", "rooms" gives itself, and the root
  // has none.
  if (!path.empty()) key = slash == std::string::npos ? path : path.substr(slash + 1);
  co_return DataSnapshot(key, value);
}

std::optional<std::string> DatabaseReference::key() const {
  if (path_.empty()) return std::nullopt;
  auto slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

DatabaseReference DatabaseReference::child(const std::string& path) const { return DatabaseReference(db_, joinPaths(path_, path)); }

// "a/b" gives "a", and "a" gives the root. The root is its own parent, since its empty path has no
// slash to cut at.
DatabaseReference DatabaseReference::parent() const {
  auto slash = path_.rfind('/');
  return DatabaseReference(db_, slash == std::string::npos ? std::string() : path_.substr(0, slash));
}

DatabaseReference DatabaseReference::root() const { return DatabaseReference(db_, ""); }

// The key is made from the local clock without asking the server, so the reference can be used at
// once.
DatabaseReference DatabaseReference::push() const {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return child(nextPushId(now));
}

engine::Future<void> DatabaseReference::set(DbJson value) const {
  FirebaseDatabase::Call write{.method = method(HttpMethod::Put), .path = path_, .query = kSilent, .body = value.dump()};
  co_await db_->call(std::move(write));
}

engine::Future<void> DatabaseReference::update(DbJson values) const {
  // Checked before a request goes out. An empty map then succeeds without sending anything.
  if (!values.is_object()) throw DatabaseException("invalid-argument", "update takes a map of paths to values");
  if (values.empty()) co_return;
  FirebaseDatabase::Call write{.method = method(HttpMethod::Patch), .path = path_, .query = kSilent, .body = values.dump()};
  co_await db_->call(std::move(write));
}

engine::Future<void> DatabaseReference::remove() const {
  FirebaseDatabase::Call write{.method = method(HttpMethod::Delete), .path = path_, .query = kSilent};
  co_await db_->call(std::move(write));
}

// The reference is a copy held by the coroutine: callers often run a transaction on a
// temporary (`db.ref("a").runTransaction(...)`) that is gone before the first reply arrives.
engine::Future<TransactionResult> DatabaseReference::transact(DatabaseReference self,
                                                              std::function<std::optional<DbJson>(const DbJson&)> update) {
  // Say the read gives 5 with tag A and update returns 6. The write is accepted only while tag A
  // holds; if another client has stored 8 under tag B, the answer is 412 with 8 and B, and the
  // next round calls update with 8. The function can therefore run many times and must not rely on
  // running once.
  FirebaseDatabase::Call read{.method = method(HttpMethod::Get), .path = self.path_};
  read.headers.emplace_back("X-Firebase-ETag", "true");
  auto current = co_await self.db_->call(std::move(read));
  for (int attempt = 0; attempt < kTransactionAttempts; ++attempt) {
    auto next = update(*current.body);
    // No value means abort: nothing is written, and the result holds the value that update was
    // just given.
    if (!next) co_return TransactionResult{false, DataSnapshot(self.key(), current.body)};
    // Without conflictIsAnswer a 412 would leave call() as an "unavailable" exception and end the
    // loop at the first conflict.
    FirebaseDatabase::Call write{.method = method(HttpMethod::Put), .path = self.path_, .body = next->dump(), .conflictIsAnswer = true};
    write.headers.emplace_back("if-match", current.etag.value_or(""));
    auto written = co_await self.db_->call(std::move(write));
    if (written.status != 412) co_return TransactionResult{true, DataSnapshot(self.key(), written.body)};
    current = std::move(written);  // the conflict answer carries the value and tag now held
  }
  throw DatabaseException("max-retries", "the transaction was retried too often");
}

engine::Future<TransactionResult> DatabaseReference::runTransaction(std::function<std::optional<DbJson>(const DbJson&)> update) const {
  return transact(*this, std::move(update));
}

}  // namespace platform::firebase
