/*
 * Holds a JSON tree in memory, answers reads and writes on it, and streams changes to the
 * listeners they concern. The four writing requests become lists of writes for `apply`, which
 * checks them, stores them, builds events through `notify`, saves the tree and then queues the
 * events. A connection's writer collects them with `Listener::take`. `mutex_` guards the tree, the
 * listener list and the push-key state; it is taken before `deliveryMutex_` or a listener's own
 * lock, never after.
 */
#include "devserver/rtdb/database_service.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace devserver::rtdb {

namespace {

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ServiceReply error(int status, const std::string& message) { return {status, Value{{"error", message}}.dump(), {}}; }

// No value means malformed text. The body `null` is valid JSON and comes back as a null value, so
// callers must test the optional and not the value in it.
std::optional<Value> parseBody(const std::string& body) {
  auto value = Value::parse(body, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string pathOnly(const Path& relativePath) { return joinPath(relativePath); }

Listener::Event shared(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

}  // namespace

// The first wait ends on an event, a close or the timeout. The default `gatherUntil` is the
// clock's epoch, long past, so the second wait then returns at once.
std::vector<Listener::Event> Listener::take(std::chrono::milliseconds wait, std::chrono::steady_clock::time_point gatherUntil) {
  std::unique_lock lock(mutex_);
  cv_.wait_for(lock, wait, [this] { return !pending_.empty() || closed_; });
  // Events queued meanwhile wake nobody: the writer is not waiting on `cv_`.
  if (!pending_.empty()) closedCv_.wait_until(lock, gatherUntil, [this] { return closed_; });
  // Events queued before a close are still handed out. An empty result can mean a timeout or a
  // close, which `closed` tells apart.
  return std::exchange(pending_, {});
}

void Listener::push(std::string event) {
  enqueue(shared(std::move(event)));
  wake();
}

void Listener::enqueue(Event event) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(event));
}

void Listener::wake() { cv_.notify_all(); }

void Listener::close() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, or a writer that had just tested its condition could miss the
    // notification and sleep on. Both condition variables are notified because the writer may be
    // in either wait of `take`.
    closed_ = true;
  }
  cv_.notify_all();
  closedCv_.notify_all();
}

bool Listener::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

// A saved file takes precedence: when it exists, the sample is not read. A sample that does not
// parse throws, so the service is not constructed.
DatabaseService::DatabaseService(DatabaseOptions options, IdentitySettings identity)
    : options_(std::move(options)), identity_(std::move(identity)) {
  if (!options_.file.empty() && std::filesystem::exists(options_.file)) {
    std::ifstream in(options_.file);
    auto value = Value::parse(in, nullptr, false);
    if (!value.is_discarded()) tree_.replaceRoot(std::move(value));
  } else if (!options_.sample.empty() && std::filesystem::exists(options_.sample)) {
    std::ifstream in(options_.sample);
    auto value = Value::parse(in, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error("the sample tree " + options_.sample.string() + " is no JSON document");
    tree_.replaceRoot(std::move(value));
  }
}

std::optional<TokenClaims> DatabaseService::authenticate(const std::string& idToken) const {
  if (idToken.empty()) return std::nullopt;
  return verifyToken(TokenKind::Id, idToken, identity_);
}

// The blank line ends an event in the event-stream format. `data` must be a single line, which
// compact `dump()` output is, since JSON escapes line breaks inside strings.
std::string DatabaseService::event(const std::string& name, const std::string& data) {
  return "event: " + name + "\ndata: " + data + "\n\n";
}

ServiceReply DatabaseService::get(const Path& path, const std::optional<Query>& query, const std::optional<TokenClaims>& auth,
                                  bool wantEtag) {
  if (!mayRead(auth, path)) return error(401, "Permission denied");
  std::lock_guard lock(mutex_);
  Value value = tree_.get(path);
  ServiceReply reply{200, {}, {}};
  // The tag covers the whole value at `path`, before any query narrows it, because `apply`
  // compares an If-Match tag with that same whole value.
  if (wantEtag) reply.etag = etagOf(value);
  reply.body = render(query ? query->apply(value) : value).dump();
  return reply;
}

std::string DatabaseService::inspect(const Path& path) {
  std::lock_guard lock(mutex_);
  return render(tree_.get(path)).dump();
}

ServiceReply DatabaseService::put(const Path& path, const std::string& body, const std::optional<TokenClaims>& auth,
                                  const std::optional<std::string>& ifMatch) {
  auto value = parseBody(body);
  if (!value) return error(400, "Invalid data; couldn't parse JSON object, array, or value.");
  // The empty reply body asks `apply` to fill in the value as stored.
  return apply({{path, std::move(*value)}}, auth, {200, {}, {}}, ifMatch);
}

// Makes one write per key, each key being a path below `path`: at /u, {"a/b": 1, "c": 2} writes
// /u/a/b and /u/c. All keys are checked before `apply` runs, so a bad one leaves the tree
// untouched. Keys naming the same place, such as "a" and "/a", count as overlapping.
ServiceReply DatabaseService::patch(const Path& path, const std::string& body, const std::optional<TokenClaims>& auth) {
  auto value = parseBody(body);
  if (!value || !value->is_object()) return error(400, "Invalid data; couldn't parse JSON object.");
  std::vector<Write> writes;
  for (auto& [key, child] : value->items()) {
    Path tail;
    if (!parsePath(key, tail) || tail.empty()) return error(400, "Invalid path in update: " + key);
    writes.push_back({concat(path, tail), child});
  }
  // Two locations of one update may not contain each other.
  for (std::size_t i = 0; i < writes.size(); ++i)
    for (std::size_t j = 0; j < writes.size(); ++j)
      if (i != j && isPrefix(writes[i].path, writes[j].path)) return error(400, "Invalid data; ancestor paths overlap");
  return apply(std::move(writes), auth, {200, {}, {}}, std::nullopt, path);
}

ServiceReply DatabaseService::post(const Path& path, const std::string& body, const std::optional<TokenClaims>& auth) {
  auto value = parseBody(body);
  if (!value) return error(400, "Invalid data; couldn't parse JSON object, array, or value.");
  std::string key;
  {
    // The key needs the lock for the push-key state, but the lock must be released before `apply`,
    // which takes the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    key = newPushKey();
  }
  return apply({{concat(path, {key}), std::move(*value)}}, auth, {200, Value{{"name", key}}.dump(), {}});
}

ServiceReply DatabaseService::remove(const Path& path, const std::optional<TokenClaims>& auth,
                                     const std::optional<std::string>& ifMatch) {
  // Removal is a write of null. The body is already set, so `apply` does not read the value back.
  return apply({{path, nullptr}}, auth, {200, "null", {}}, ifMatch);
}

// Carries out all writes or none: the rules judge the whole list before the first `set`. `ok` is
// the reply for success. With `ifMatch`, `writes` must not be empty, since its first path is the
// one compared.
ServiceReply DatabaseService::apply(std::vector<Write> writes, const std::optional<TokenClaims>& auth, ServiceReply ok,
                                   const std::optional<std::string>& ifMatch, const std::optional<Path>& patchBase) {
  std::unique_lock lock(mutex_);
  // One timestamp serves the rules and every `set`, so a write is stored with the same time it was
  // judged by.
  const std::int64_t now = nowMs();
  if (ifMatch) {
    // Compare-and-set: the tag and the write under one lock. A stale tag is answered before the
    // rules judge the write: they judge it against the value it would replace, which the client
    // has not seen yet (an append to a list that grew meanwhile would look like a removal).
    if (!mayRead(auth, writes.front().path)) return error(401, "Permission denied");
    Value current = tree_.get(writes.front().path);
    // The 412 reply carries the current value and its tag, so the client can redo its change and
    // retry without another read.
    if (etagOf(current) != *ifMatch) return {412, render(current).dump(), etagOf(current)};
  }
  if (!mayWrite(auth, writes, tree_, now)) return error(401, "Permission denied");
  for (auto& write : writes) tree_.set(write.path, write.value, now);
  if (ok.body.empty()) {
    // The answer is what was stored, server values resolved.
    if (writes.size() == 1) {
      ok.body = render(tree_.get(writes.front().path)).dump();
    } else {
      Value map = Value::object();
      for (const auto& write : writes) map[joinPath(write.path)] = render(tree_.get(write.path));
      ok.body = map.dump();
    }
  }
  // Must follow the `set` calls and stay under the lock: the events are read from the tree and
  // have to show this write, not a later one.
  auto deliveries = notify(writes, patchBase);
  save();
  // The events go out after the tree's lock is let go, so writers and readers need not wait
  // for every listener. The delivery lock is taken first, so writes reach each stream in order;
  // the streams' writers are woken once all is queued, outside both locks.
  {
    std::lock_guard inOrder(deliveryMutex_);
    lock.unlock();
    // The shared pointer in the delivery keeps a listener alive even if `unlisten` has dropped it
    // since the lock was released.
    for (auto& [listener, event] : deliveries) listener->enqueue(std::move(event));
  }
  // `notify` puts one listener's deliveries next to each other, so comparing neighbours wakes each
  // listener once.
  for (std::size_t i = 0; i < deliveries.size(); ++i)
    if (i == 0 || deliveries[i].first != deliveries[i - 1].first) deliveries[i].first->wake();
  return ok;
}

// Runs under `mutex_`, after the tree has changed. A listener with a query gets its full new
// answer, one at or above a patch's base gets a single patch event, and the others get a put for
// each write that touches their place.
std::vector<DatabaseService::Delivery> DatabaseService::notify(const std::vector<Write>& writes,
                                                               const std::optional<Path>& patchBase) {
  std::vector<Delivery> out;
  out.reserve(listeners_.size());
  // Listeners of one place get the same text, made once per write and place. The places a
  // write concerns are few, so they are looked up in a short list, not copied into a map's keys.
  struct Made {
    std::size_t write;
    // Points into a listener's own path, which stays put because `listeners_` cannot change while
    // the lock is held.
    const Path* place;
    Listener::Event text;
  };
  std::vector<Made> made;
  for (auto& listener : listeners_) {
    if (listener->query) {
      bool related = false;
      // A write matters in both directions: below the listener it changes part of its value, above
      // it replaces the value as a whole.
      for (const auto& w : writes) related = related || isPrefix(listener->path, w.path) || isPrefix(w.path, listener->path);
      if (!related) continue;
      Value answer = listener->query->apply(tree_.get(listener->path));
      // A write that leaves the answer as it was, for instance to a child outside the query's
      // limit, sends nothing.
      if (answer == listener->lastSent) continue;
      listener->lastSent = answer;
      out.emplace_back(listener, shared(event("put", Value{{"path", "/"}, {"data", render(answer)}}.dump())));
      continue;
    }
    if (patchBase && isPrefix(listener->path, *patchBase)) {
      // One update, one event: its locations relative to the update's base.
      Value data = Value::object();
      // `substr(1)` drops the leading slash: with base /u, a write to /u/a/b gets the key "a/b".
      for (const auto& w : writes) data[joinPath(relative(*patchBase, w.path)).substr(1)] = render(tree_.get(w.path));
      out.emplace_back(listener, shared(event("patch", Value{{"path", pathOnly(relative(listener->path, *patchBase))}, {"data", data}}.dump())));
      continue;
    }
    // Listeners of one place get the same text: made once per place, not once per listener.
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const auto& w = writes[i];
      if (!isPrefix(listener->path, w.path) && !isPrefix(w.path, listener->path)) continue;
      auto known =
          std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.write == i && *m.place == listener->path; });
      if (known == made.end()) {
        Listener::Event text;
        // A listener at /a sees a write to /a/b/c as path "/b/c" with that value. For a write to
        // /a, a listener at /a/b gets path "/" with its own value read afresh.
        if (isPrefix(listener->path, w.path))
          text = shared(event("put", Value{{"path", pathOnly(relative(listener->path, w.path))}, {"data", render(tree_.get(w.path))}}.dump()));
        else
          text = shared(event("put", Value{{"path", "/"}, {"data", render(tree_.get(listener->path))}}.dump()));
        known = made.insert(made.end(), {i, &listener->path, std::move(text)});
      }
      out.emplace_back(listener, known->text);
    }
  }
  return out;
}

std::shared_ptr<Listener> DatabaseService::listen(const Path& path, std::optional<Query> query,
                                                  const std::optional<TokenClaims>& auth, ServiceReply& refusal) {
  if (!mayRead(auth, path)) {
    refusal = error(401, "Permission denied");
    return nullptr;
  }
  auto listener = std::make_shared<Listener>();
  listener->path = path;
  listener->query = std::move(query);
  // Reading the first value and joining the list happen under one lock, so no write can fall
  // between them and be missed. The first event is queued before the listener is listed, which
  // keeps it ahead of all later ones.
  std::lock_guard lock(mutex_);
  Value value = tree_.get(path);
  if (listener->query) {
    value = listener->query->apply(value);
    // Gives `notify` its starting point for comparison, so the first query event repeats nothing
    // already sent.
    listener->lastSent = value;
  }
  listener->push(event("put", Value{{"path", "/"}, {"data", render(value)}}.dump()));
  listeners_.push_back(listener);
  return listener;
}

void DatabaseService::unlisten(const std::shared_ptr<Listener>& listener) {
  std::lock_guard lock(mutex_);
  // Matches by pointer and does nothing when the listener is no longer listed, as after
  // `closeAll`.
  std::erase(listeners_, listener);
}

void DatabaseService::closeAll() {
  std::lock_guard lock(mutex_);
  for (auto& listener : listeners_) listener->close();
  listeners_.clear();
}

// Called with `mutex_` held, so two saves never write the temporary file at once. The tree is
// written beside the real file and then renamed over it, so a reader of the real path does not
// meet a half-written document.
void DatabaseService::save() {
  if (options_.file.empty()) return;
  const auto temporary = options_.file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << tree_.root().dump();
  }
  // The inner scope has closed the stream by now; renaming earlier could put a file in place whose
  // last part is still buffered.
  std::filesystem::rename(temporary, options_.file);
}

// The caller must hold `mutex_`, which guards `lastPushMs_` and `lastRandom_`.
std::string DatabaseService::newPushKey() {
  // Time-ordered keys: 8 characters of milliseconds, then 12 random ones, incremented within
  // one millisecond so that keys made together still sort in their order.
  static constexpr char kChars[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::int64_t now = nowMs();
  std::string key(8, '-');
  std::int64_t rest = now;
  // Writes base-64 digits from the right. `kChars` is in ascending ASCII order, so comparing keys
  // as text compares their times: 64 ends in "0-" and 65 in "00".
  for (int i = 7; i >= 0; --i, rest /= 64) key[static_cast<std::size_t>(i)] = kChars[rest % 64];
  if (now == lastPushMs_ && lastRandom_.size() == 12) {
    // Adds one to the previous random part, carrying leftwards: a last 'z' becomes '-' and the
    // next character steps up, so an ending "-z" turns into "0-".
    for (int i = 11; i >= 0; --i) {
      auto& c = lastRandom_[static_cast<std::size_t>(i)];
      const char* at = std::char_traits<char>::find(kChars, 64, c);
      if (at - kChars < 63) {
        c = at[1];
        break;
      }
      c = kChars[0];
    }
  } else {
    lastRandom_.assign(12, '-');
    for (auto& c : lastRandom_) c = kChars[random() % 64];
  }
  lastPushMs_ = now;
  return key + lastRandom_;
}

}  // namespace devserver::rtdb
