#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/chat/chat_data.h"
#include "app/models/chat/group_chat_room_model.h"
#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "platform/firebase/database/firebase_database.h"

namespace app {

// The app's gateway to the realtime database. A handle is light: it takes both root references
// from the flavor's addresses when it is made and never re-reads them, so code that must follow
// an address change makes a new handle. It owns no subscription.
class FirebaseHelper {
 public:
  FirebaseHelper();

  // ---- Help chat
  // The newest 100 messages; with `endAt`, the 50 just before it (older pages).
  engine::Stream<platform::firebase::DatabaseEvent> chatStream(std::string userId,
                                                                std::optional<std::int64_t> endAt = std::nullopt);
  // Raises the institute's unread count by a server-side increment; errors are only logged.
  engine::Future<void> updateUnreadNode(std::string text, std::int64_t postedAt, std::string userId);

  // ---- Course group rooms
  engine::Future<std::vector<models::GroupChatRoomModel>> getChatRooms(std::string courseId, bool isFolderCourse);
  engine::Future<std::vector<models::GroupChatRoomModel>> setGeneralRoom(std::string courseId, bool isFolderCourse);
  // The 20 messages before `endAtTimestamp` (or the newest 20), oldest first.
  engine::Future<std::vector<models::ChatData>> fetchGroupChatMessages(
      bool isFolderCourse, std::string roomId, std::optional<std::int64_t> endAtTimestamp = std::nullopt);
  // Every message after `lastPostedAt`, as value events.
  engine::Stream<platform::firebase::DatabaseEvent> groupChatRealTimeMessagesStream(
      bool isFolderCourse, const std::string& roomId, std::optional<std::int64_t> lastPostedAt = std::nullopt);
  engine::Stream<platform::firebase::DatabaseEvent> groupChatPinnedMessageStream(bool isFolderCourse,
                                                                                 const std::string& roomId);

  // ---- Broadcast copy
  // The last 50 broadcasts, newest first; none when the node is missing or not a map.
  engine::Future<std::vector<models::ChatData>> getBroadcastMessages();
  engine::Future<std::optional<std::int64_t>> getLastSyncedBroadcastTimestamp(std::string userId);
  engine::Future<void> updateLastSyncedBroadcastTimestamp(std::string userId, std::int64_t ms);

  // The messages of a chat node's value, without those lacking `postedAt`, oldest first.
  static std::vector<models::ChatData> chatMessages(const platform::firebase::DataSnapshot& snapshot);

  platform::firebase::DatabaseReference staticReference() const { return staticDatabaseReference_; }
  platform::firebase::DatabaseReference dynamicReference() const { return dynamicDatabaseReference_; }

 private:
  platform::firebase::DatabaseReference roomsBase(bool isFolderCourse) const;
  platform::firebase::DatabaseReference roomChatBase(bool isFolderCourse) const;

  platform::firebase::DatabaseReference staticDatabaseReference_;
  platform::firebase::DatabaseReference dynamicDatabaseReference_;
};

}  // namespace app
