#include "platform/firebase/database/listen_channel.h"

#include "platform/firebase/database/stream_payload.h"
#include "platform/http/http_response.h"

#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <vector>

namespace platform::firebase {

namespace {

using Tree = nlohmann::json;

// Sets the node at `path` below `root` (normalized values; null removes and prunes).
void setAt(Tree& root, const std::vector<std::string>& path, const Tree& value, std::size_t depth = 0) {
  if (depth == path.size()) {
    root = value;
    return;
  }
  if (!root.is_object()) {
    if (value.is_null()) return;
    root = Tree::object();
  }
  auto& children = root.get_ref<Tree::object_t&>();
  auto it = children.find(path[depth]);
  if (it == children.end()) {
    if (value.is_null()) return;
    it = children.emplace(path[depth], nullptr).first;
  }
  setAt(it->second, path, value, depth + 1);
  if (it->second.is_null()) children.erase(it);
  if (children.empty()) root = nullptr;
}

template <class J>
const J* childOf(const J& node, const std::string& key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// The started channels of each database, so a database that goes can stop them: a channel
// waiting to retry would otherwise reach for it after it is freed. Used on the loop's thread;
// never freed, as databases may go while the program's statics are being destroyed.
std::map<const FirebaseDatabase*, std::vector<std::weak_ptr<ListenChannel>>>& startedChannels() {
  static auto* channels = new std::map<const FirebaseDatabase*, std::vector<std::weak_ptr<ListenChannel>>>;
  return *channels;
}

}  // namespace

void stopChannelsOf(const FirebaseDatabase* db) {
  auto node = startedChannels().extract(db);
  if (node.empty()) return;
  for (const auto& weak : node.mapped())
    if (auto channel = weak.lock()) channel->databaseGone();
}

ListenChannel::ListenChannel(FirebaseDatabase* db, std::string path, QuerySpec spec, DatabaseEvent::Type type,
                             engine::StreamController<DatabaseEvent> out)
    : db_(db), path_(std::move(path)), spec_(std::move(spec)), type_(type), out_(std::move(out)) {
  if (spec_.order == QuerySpec::Order::none && !spec_.isDefault()) spec_.order = QuerySpec::Order::key;
}

ListenChannel::~ListenChannel() = default;

void ListenChannel::start() {
  auto& started = startedChannels()[db_];
  std::erase_if(started, [](const std::weak_ptr<ListenChannel>& weak) { return weak.expired(); });
  started.push_back(weak_from_this());
  connect(shared_from_this(), false).ignore();
}

void ListenChannel::databaseGone() {
  stop();
  db_ = nullptr;
}

void ListenChannel::stop() {
  stopped_ = true;
  retry_.cancel();
  stream_.reset();
}

engine::Future<void> ListenChannel::connect(std::shared_ptr<ListenChannel> self, bool forceRefresh) {
  if (self->stopped_ || !self->db_) co_return;
  std::optional<std::string> token;
  bool tokenFailed = false;
  try {
    token = co_await self->db_->idToken(forceRefresh);
  } catch (...) {
    tokenFailed = true;  // the identity service is unreachable too: try again later
  }
  if (self->stopped_ || !self->db_) co_return;
  if (tokenFailed) {
    self->retryLater();
    co_return;
  }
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

void ListenChannel::retryLater() {
  std::weak_ptr<ListenChannel> weak = shared_from_this();
  retry_ = engine::Timer::oneShot(backoff_, [weak] {
    if (auto channel = weak.lock()) connect(channel, false).ignore();
  });
  backoff_ = std::min(backoff_ * 2, kLongestRetry);
}

void ListenChannel::fail(DatabaseException error) {
  stop();
  out_.addError(std::move(error));
}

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
  auto reading = readStreamPayload(event.data, event.event == "patch");
  if (auto* refused = std::get_if<PayloadRefused>(&reading)) return fail(DatabaseException("invalid-data", refused->message));
  auto* payload = std::get_if<std::shared_ptr<const StreamPayload>>(&reading);
  if (!payload) return;
  backoff_ = kFirstRetry;  // the stream works again
  apply(**payload);
}

void ListenChannel::apply(const StreamPayload& payload) {
  const bool first = !cache_;
  if (first) cache_ = std::make_unique<Tree>();
  // Only the changed child needs comparing, unless the whole node was replaced.
  const bool everyChild = payload.at.empty();
  const std::string changed = everyChild ? std::string() : payload.at.front();
  Tree before;
  if (type_ != DatabaseEvent::Type::value) {
    if (everyChild)
      before = *cache_;
    else if (const Tree* old = childOf(*cache_, changed))
      before = *old;
  }
  for (const auto& location : payload.locations) setAt(*cache_, location.at, *location.value);
  if (type_ == DatabaseEvent::Type::value) {
    if (!first && lastValue_ && *lastValue_ == *cache_) return;
    lastValue_ = std::make_unique<Tree>(*cache_);
    auto key = pathSegments(path_);
    out_.add({DatabaseEvent::Type::value,
              DataSnapshot(key.empty() ? std::nullopt : std::optional<std::string>(key.back()),
                           std::make_shared<const DbJson>(renderDb(orderedChildren(DbJson(*cache_), spec_))))});
    return;
  }
  report(changed, everyChild, before, payload.child);
}

void ListenChannel::report(const std::string& changedChild, bool everyChild, const Tree& before,
                           const std::shared_ptr<const DbJson>& changedValue) {
  auto emit = [this](DatabaseEvent::Type type, const std::string& key, const Tree& value, std::shared_ptr<const DbJson> rendered) {
    if (type != type_) return;
    if (!rendered) rendered = std::make_shared<const DbJson>(renderDb(DbJson(value)));
    out_.add({type, DataSnapshot(key, std::move(rendered))});
  };
  auto compare = [&](const std::string& key, const Tree* old, const Tree* now, std::shared_ptr<const DbJson> nowRendered) {
    if (!old && now) emit(DatabaseEvent::Type::childAdded, key, *now, std::move(nowRendered));
    else if (old && !now) emit(DatabaseEvent::Type::childRemoved, key, *old, nullptr);
    else if (old && now && *old != *now) emit(DatabaseEvent::Type::childChanged, key, *now, std::move(nowRendered));
  };
  if (!everyChild) {
    // A child the event replaced whole is reported as the event read it, shared by every listener.
    compare(changedChild, before.is_null() ? nullptr : &before, childOf(*cache_, changedChild), changedValue);
    return;
  }
  // The whole node: removed children first, then the rest in the query's order.
  if (before.is_object())
    for (const auto& [key, old] : before.items())
      if (!childOf(*cache_, key)) compare(key, &old, nullptr, nullptr);
  const DbJson ordered = orderedChildren(DbJson(*cache_), spec_);
  if (ordered.is_object())
    for (const auto& [key, value] : ordered.items()) compare(key, childOf(before, key), childOf(*cache_, key), nullptr);
}

engine::Stream<DatabaseEvent> Query::events(DatabaseEvent::Type type) const {
  engine::StreamController<DatabaseEvent> controller;
  auto channel = std::make_shared<ListenChannel>(db_, path_, spec_, type, controller);
  controller.setOnListen([channel] { channel->start(); });
  controller.setOnCancel([channel] { channel->stop(); });
  return controller.stream();
}

engine::Stream<DatabaseEvent> Query::onValue() const { return events(DatabaseEvent::Type::value); }
engine::Stream<DatabaseEvent> Query::onChildAdded() const { return events(DatabaseEvent::Type::childAdded); }
engine::Stream<DatabaseEvent> Query::onChildChanged() const { return events(DatabaseEvent::Type::childChanged); }
engine::Stream<DatabaseEvent> Query::onChildRemoved() const { return events(DatabaseEvent::Type::childRemoved); }

}  // namespace platform::firebase
