/*
 * Reads recent broadcasts and writes copies of them into one student's help chat, with a stored
 * timestamp as the sync mark. The caller reads the mark and the broadcasts, picks what to copy and
 * passes it on newest first. The push then alternates between writing a batch of copies and moving
 * the mark.
 */
#include <algorithm>

#include "app/firebase/firebase_helper.h"
#include "app/firebase/firebase_nodes.h"
#include "app/firebase/firebase_support.h"
#include "app/models/json.h"

// The institute's broadcasts and their copies in a student's help chat.
namespace app {
namespace {

using platform::firebase::DataSnapshot;

constexpr std::size_t kCopiesPerUpdate = 250;

// The broadcast as a message of the student's chat: the chat fields only (no topics, poll or
// course fields), the sender kept.
models::Json helpChatCopy(const models::ChatData& broadcast) {
  models::Json copy = models::Json::object();
  auto put = [&copy](const char* key, const std::optional<std::string>& value) {
    // An absent field is left out of the copy instead of being written as null.
    if (value) copy[key] = *value;
  };
  put("userComment", broadcast.userComment);
  copy["readStatus"] = broadcast.readStatus.value_or("0");
  copy["postedAt"] = broadcast.postedAt;
  copy["userFlag"] = broadcast.userFlag.value_or("0");
  put("userId", broadcast.userId);
  put("userName", broadcast.userName);
  copy["userTime"] = broadcast.userTime.value_or(firebase_support::userTime(broadcast.postedAt));
  put("image", broadcast.image);
  put("type", broadcast.type);
  put("url", broadcast.url);
  return copy;
}

}  // namespace

engine::Future<std::vector<models::ChatData>> FirebaseHelper::getBroadcastMessages() {
  // The limit applies to key order, so the result is sorted by time afterwards.
  const DataSnapshot snapshot =
      co_await staticDatabaseReference_.child(nodes::data).child(nodes::broadcast).orderByKey().limitToLast(50).get();
  std::vector<std::optional<models::ChatData>> read;
  if (snapshot.value().is_object())
    for (const DataSnapshot& child : snapshot.children())
      if (child.value().is_object()) read.push_back(models::ChatData::fromRTDB(child.value()));
  auto messages = models::validOnly(std::move(read));
  std::stable_sort(messages.begin(), messages.end(),
                   [](const models::ChatData& a, const models::ChatData& b) { return a.postedAt > b.postedAt; });
  co_return messages;
}

engine::Future<std::optional<std::int64_t>> FirebaseHelper::getLastSyncedBroadcastTimestamp(std::string userId) {
  const DataSnapshot snapshot =
      co_await staticDatabaseReference_.child(nodes::helpChats).child(userId).child(nodes::lastSyncedBroadcastTimestamp).get();
  // A missing or non-integer mark reads as none, and the sync then treats no broadcast as too old.
  if (!snapshot.value().is_number_integer()) co_return std::nullopt;
  co_return snapshot.value().get<std::int64_t>();
}

engine::Future<void> FirebaseHelper::updateLastSyncedBroadcastTimestamp(std::string userId, std::int64_t ms) {
  co_await staticDatabaseReference_.child(nodes::helpChats)
      .child(userId)
      .child(nodes::lastSyncedBroadcastTimestamp)
      .set(models::Json(ms));
}

engine::Future<void> FirebaseHelper::pushBroadcastMessagesToHelpChats(std::string userId,
                                                                      std::vector<models::ChatData> messages) {
  const auto chats = staticDatabaseReference_.child(nodes::helpChats).child(userId).child(nodes::chats);
  // The mark only moves forward: batches go newest first, so a later batch never lowers it.
  std::optional<std::int64_t> mark;
  // With 600 messages the batches cover indexes 0 to 249, 250 to 499 and 500 to 599.
  for (std::size_t start = 0; start < messages.size(); start += kCopiesPerUpdate) {
    const std::size_t end = std::min(messages.size(), start + kCopiesPerUpdate);
    models::Json batch = models::Json::object();
    for (std::size_t i = start; i < end; ++i) {
      // Each copy gets a fresh key, so pushing the same broadcast twice gives two messages; the
      // caller's comparison with the mark prevents that.
      batch[*chats.push().key()] = helpChatCopy(messages[i]);
      mark = std::max(mark.value_or(messages[i].postedAt), messages[i].postedAt);
    }
    // The copies go before the mark: a failed update throws here, so if the first batch fails the
    // old mark stays and its messages still count as new.
    co_await chats.update(std::move(batch));
    co_await updateLastSyncedBroadcastTimestamp(userId, *mark);
  }
}

}  // namespace app
