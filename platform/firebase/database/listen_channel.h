#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/stream.h"
#include "engine/core/timer.h"
#include "platform/firebase/database/firebase_database.h"
#include "platform/http/event_stream.h"

namespace platform::firebase {

class HeardNode;
struct StreamPayload;

// One listener's event stream: keeps the node's value from the stream's `put` and `patch`
// events, turns changes into value or child events, and after a break reconnects with growing
// back-off; the first `put` of the new stream brings the value back and only differences are
// reported.
class ListenChannel : public std::enable_shared_from_this<ListenChannel> {
 public:
  ListenChannel(FirebaseDatabase* db, std::string path, QuerySpec spec, DatabaseEvent::Type type,
                engine::StreamController<DatabaseEvent> out);
  ~ListenChannel();

  void start();
  void stop();
  // The listener went: stop, and let go of the stream and of what was heard. The stream's
  // callbacks hold the channel and the channel feeds the stream; kept, each would hold the other.
  void cancel();
  // The database the channel reads went (its app was deleted): stop for good, retry nothing.
  void databaseGone();

  static constexpr std::chrono::milliseconds kFirstRetry{250};
  static constexpr std::chrono::milliseconds kLongestRetry{30'000};

 private:
  static engine::Future<void> connect(std::shared_ptr<ListenChannel> self, bool forceRefresh);
  void onEvent(const ServerSentEvent& event);
  void onClosed(std::exception_ptr error);
  void retryLater();
  void fail(DatabaseException error);
  void apply(const std::shared_ptr<const StreamPayload>& payload);
  // A child event when the child came, went or changed, and the channel reports that kind;
  // `asRead` is the event's own snapshot of the child when it brought the child whole.
  void report(std::string_view key, const nlohmann::json* old, const nlohmann::json* now,
              const std::optional<DataSnapshot>& asRead);

  FirebaseDatabase* db_;
  std::string path_;
  QuerySpec spec_;
  DatabaseEvent::Type type_;
  std::optional<engine::StreamController<DatabaseEvent>> out_;
  // The node as last heard, indexed by child: each event touches one child of what may be
  // thousands, so lookups must not be linear. Queries put children in order when reporting.
  std::unique_ptr<HeardNode> heard_;
  std::unique_ptr<nlohmann::json> lastValue_;  // what the last value event held
  std::unique_ptr<EventStream> stream_;
  engine::Timer retry_;
  std::chrono::milliseconds backoff_ = kFirstRetry;
  bool stopped_ = false;
};

// Stops every channel still reading `db`; the database calls it as it goes.
void stopChannelsOf(const FirebaseDatabase* db);
// How many channels started on `db` are still alive: each goes once its listener cancels.
std::size_t liveChannelsOf(const FirebaseDatabase* db);

}  // namespace platform::firebase
