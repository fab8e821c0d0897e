/*
 * Turns the service's event stream for one query into the database events of one listener. start()
 * registers the channel and connects; each put or patch updates the node as last heard, and the
 * difference from before decides what is reported. A lost connection is retried with growing
 * waits, while a refusal ends the channel with an error. What was heard survives a reconnect, so
 * the full value sent again is compared with it and only real changes reach the listener. Calls
 * that return later, from timers, streams or tokens, must check that the channel still runs.
 */
#include "platform/firebase/database/listen_channel.h"

#include "platform/firebase/database/heard_node.h"
#include "platform/firebase/database/stream_payload.h"
#include "platform/http/http_response.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform::firebase {

namespace {

// The started channels of each database, so a database that goes can stop them: a channel
// waiting to retry would otherwise reach for it after it is freed. Used on the loop's thread;
// never freed, as databases may go while the program's statics are being destroyed.
std::map<const FirebaseDatabase*, std::vector<std::weak_ptr<ListenChannel>>>& startedChannels() {
  static auto* channels = new std::map<const FirebaseDatabase*, std::vector<std::weak_ptr<ListenChannel>>>;
  return *channels;
}

}  // namespace

void stopChannelsOf(const FirebaseDatabase* db) {
  // The entry is taken out first, so a later database at the same memory address does not inherit
  // these channels.
  auto node = startedChannels().extract(db);
  if (node.empty()) return;
  for (const auto& weak : node.mapped())
    if (auto channel = weak.lock()) channel->databaseGone();
}

// Counts channels that still exist, including stopped ones that something still owns. Looking up
// with find() avoids creating an entry for an unknown database.
std::size_t liveChannelsOf(const FirebaseDatabase* db) {
  const auto found = startedChannels().find(db);
  if (found == startedChannels().end()) return 0;
  return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                [](const std::weak_ptr<ListenChannel>& weak) { return !weak.expired(); }));
}

ListenChannel::ListenChannel(FirebaseDatabase* db, std::string path, QuerySpec spec, DatabaseEvent::Type type,
                             engine::StreamController<DatabaseEvent> out)
    : db_(db), path_(std::move(path)), spec_(std::move(spec)), type_(type), out_(std::move(out)) {
  // Same rule as in Query::get(): a range or limit without an order means key order. Set once
  // here, it serves both the request and the local sorting.
  if (spec_.order == QuerySpec::Order::none && !spec_.isDefault()) spec_.order = QuerySpec::Order::key;
}

ListenChannel::~ListenChannel() = default;

// The channel must already be owned by a shared_ptr, or shared_from_this() throws. Expired entries
// are dropped here, which keeps the registry from growing as listeners come and go.
void ListenChannel::start() {
  auto& started = startedChannels()[db_];
  std::erase_if(started, [](const std::weak_ptr<ListenChannel>& weak) { return weak.expired(); });
  started.push_back(weak_from_this());
  connect(shared_from_this(), false).ignore();
}

// The pointer is cleared after stopping; a connect() still waiting for its token checks it before
// using the database again.
void ListenChannel::databaseGone() {
  stop();
  db_ = nullptr;
}

// Stopping is for good: connect() returns at once when stopped_ is set. The pending retry and the
// open stream go with it.
void ListenChannel::stop() {
  stopped_ = true;
  retry_.cancel();
  stream_.reset();
}

void ListenChannel::cancel() {
  stop();
  // The controller's callbacks own this channel and the channel holds the controller, so letting
  // go of out_ breaks the circle that would keep both alive.
  out_.reset();
  heard_.reset();
  lastValue_.reset();
}

// Holding self by shared_ptr keeps the channel alive while the token is fetched. forceRefresh is
// set only after the server has revoked the old token.
engine::Future<void> ListenChannel::connect(std::shared_ptr<ListenChannel> self, bool forceRefresh) {
  if (self->stopped_ || !self->db_) co_return;
  std::optional<std::string> token;
  bool tokenFailed = false;
  try {
    token = co_await self->db_->idToken(forceRefresh);
  } catch (...) {
    tokenFailed = true;  // the identity service is unreachable too: try again later
  }
  // Checked again because the listener may have cancelled, or the database gone, during the wait.
  if (self->stopped_ || !self->db_) co_return;
  if (tokenFailed) {
    self->retryLater();
    co_return;
  }
  // The channel owns the stream, so the stream's callbacks hold it weakly; a strong pointer would
  // keep both alive forever.
  std::weak_ptr<ListenChannel> weak = self;
  HttpRequest request{.url = self->db_->streamUrl(self->path_, self->spec_.queryString(), token)};
  self->stream_ = EventStream::open(std::move(request),
                                    {.onEvent = [weak](ServerSentEvent event) {
                                       if (auto channel = weak.lock()) channel->onEvent(event);
                                     },
                                     .onClosed = [weak](std::exception_ptr error) {
                                       if (auto channel = weak.lock()) channel->onClosed(error);
                                     }});
}

// Each wait is twice the one before, up to kLongestRetry. The timer holds the channel weakly, so a
// pending retry does not keep it alive.
void ListenChannel::retryLater() {
  std::weak_ptr<ListenChannel> weak = shared_from_this();
  retry_ = engine::Timer::oneShot(backoff_, [weak] {
    if (auto channel = weak.lock()) connect(channel, false).ignore();
  });
  backoff_ = std::min(backoff_ * 2, kLongestRetry);
}

// Ends the channel before telling the listener, so no retry or further event follows the error.
void ListenChannel::fail(DatabaseException error) {
  stop();
  if (out_) out_->addError(std::move(error));
}

// Decides between giving up and trying again. A 403 or a 404 would only repeat, so client errors
// are final; a 503, a transport error or a normal end of the stream (a null error) falls through
// to the retry.
void ListenChannel::onClosed(std::exception_ptr error) {
  stream_.reset();
  if (stopped_) return;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpError& e) {
    if (e.kind() == HttpErrorKind::Status && e.response()) {
      const int status = e.response()->status;
      if (status == 401 || status == 403) return fail(DatabaseException("permission-denied", "Permission denied"));
      if (status >= 400 && status < 500) return fail(DatabaseException("invalid-argument", e.response()->body));
    }
  } catch (...) {
  }
  retryLater();
}

void ListenChannel::onEvent(const ServerSentEvent& event) {
  if (stopped_) return;
  if (event.event == "keep-alive") return;
  if (event.event == "cancel") return fail(DatabaseException("permission-denied", event.data));
  if (event.event == "auth_revoked") {
    // The token ran out: sign the stream in again with a fresh one, at once.
    stream_.reset();
    connect(shared_from_this(), true).ignore();
    return;
  }
  if (event.event != "put" && event.event != "patch") return;
  // Three outcomes: a refused payload ends the channel, a readable one is applied, and anything
  // else is ignored.
  auto reading = readStreamPayload(event.data, event.event == "patch");
  if (auto* refused = std::get_if<PayloadRefused>(&reading)) return fail(DatabaseException("invalid-data", refused->message));
  auto* payload = std::get_if<std::shared_ptr<const StreamPayload>>(&reading);
  if (!payload) return;
  // Reset only after a readable payload, so a server that accepts connections and drops them at
  // once still meets growing waits.
  backoff_ = kFirstRetry;  // the stream works again
  apply(*payload);
}

// Updates the heard node and reports by listener type. A value listener compares whole values; a
// child listener compares either the whole set of children or just the one child the event
// touched.
void ListenChannel::apply(const std::shared_ptr<const StreamPayload>& payload) {
  const bool first = !heard_;
  if (first) heard_ = std::make_unique<HeardNode>();
  // The node keeps the event's own values (and keys), sharing the payload.
  auto heardAs = [&payload](const StreamPayload::Location& location) { return HeardNode::Value(payload, location.value.get()); };
  auto setAll = [&] {
    for (const auto& location : payload->locations) heard_->set(location.at, heardAs(location));
  };
  if (type_ == DatabaseEvent::Type::value) {
    setAll();
    auto now = heard_->whole();
    // A repeated value, as after a reconnect, is not reported again. The first one always goes on,
    // even when it is null, so the listener learns that the place is empty.
    if (!first && lastValue_ && *lastValue_ == now) return;
    auto key = pathSegments(path_);
    if (!out_) return;
    out_->add({DatabaseEvent::Type::value,
              DataSnapshot(key.empty() ? std::nullopt : std::optional<std::string>(key.back()),
                           std::make_shared<const DbJson>(renderDb(orderedChildren(DbJson(now), spec_))))});
    lastValue_ = std::make_unique<nlohmann::json>(std::move(now));
    return;
  }
  // Only the changed child needs comparing, unless the whole node was replaced.
  if (payload->at.empty()) {
    // A copy, since setAll() changes the original. Its entries share ownership of the old values,
    // which also keeps the key views into them valid.
    const HeardNode::Children before(heard_->children());
    setAll();
    // Removed children first, then the rest in the query's order.
    for (const auto& [key, old] : before)
      if (!heard_->child(key)) report(key, old.get(), nullptr, std::nullopt);
    // Pointers are sorted rather than values. With {a:1, b:2} before and {b:3, c:4} now, a is
    // reported as removed, b as changed and c as added, and report() passes on the one kind this
    // listener wants.
    std::vector<std::pair<std::string_view, const nlohmann::json*>> children;
    for (const auto& [key, value] : heard_->children()) children.emplace_back(key, value.get());
    sortChildren(children, spec_);
    for (const auto& [key, now] : children) report(key, HeardNode::childIn(before, key).get(), now, std::nullopt);
    return;
  }
  const std::string& changed = payload->at.front();
  if (payload->locations.size() == 1 && payload->locations.front().at.size() == 1) {
    // One child replaced whole, the usual event: reported as the event read it, shared by
    // every listener.
    const auto& location = payload->locations.front();
    // The old value is held here until report() has compared it; the node has already let go of
    // it.
    const HeardNode::Value before = heard_->exchange(location.at.front(), heardAs(location));
    report(changed, before.get(), location.value->is_null() ? nullptr : location.value.get(), payload->child);
    return;
  }
  // The shared pointer is copied because child() returns a reference into the node that setAll()
  // is about to change. A put at "m1/text" is thus reported as a change of m1, or as its removal
  // if nothing is left below it.
  const HeardNode::Value before = heard_->child(changed);
  setAll();
  report(changed, before.get(), heard_->child(changed).get(), std::nullopt);
}

// A null pointer stands for a missing child. The pointers are compared before the values, which
// spares a deep comparison when both sides share one value; equal values report nothing.
void ListenChannel::report(std::string_view key, const nlohmann::json* old, const nlohmann::json* now,
                           const std::optional<DataSnapshot>& asRead) {
  DatabaseEvent::Type type;
  if (!old && now)
    type = DatabaseEvent::Type::childAdded;
  else if (old && !now)
    type = DatabaseEvent::Type::childRemoved;
  else if (old && now && old != now && *old != *now)
    type = DatabaseEvent::Type::childChanged;
  else
    return;
  if (type != type_) return;
  if (!out_) return;
  if (now && asRead) return out_->add({type, *asRead});
  // A removed child is reported with the value it last had.
  out_->add({type, DataSnapshot(std::string(key), std::make_shared<const DbJson>(renderDb(DbJson(now ? *now : *old))))});
}

// Nothing connects until someone listens. The two callbacks own the channel, so it lives as long
// as the stream's controller keeps them.
engine::Stream<DatabaseEvent> Query::events(DatabaseEvent::Type type) const {
  engine::StreamController<DatabaseEvent> controller;
  auto channel = std::make_shared<ListenChannel>(db_, path_, spec_, type, controller);
  controller.setOnListen([channel] { channel->start(); });
  controller.setOnCancel([channel] { channel->cancel(); });
  return controller.stream();
}

engine::Stream<DatabaseEvent> Query::onValue() const { return events(DatabaseEvent::Type::value); }
engine::Stream<DatabaseEvent> Query::onChildAdded() const { return events(DatabaseEvent::Type::childAdded); }
engine::Stream<DatabaseEvent> Query::onChildChanged() const { return events(DatabaseEvent::Type::childChanged); }
engine::Stream<DatabaseEvent> Query::onChildRemoved() const { return events(DatabaseEvent::Type::childRemoved); }

}  // namespace platform::firebase
