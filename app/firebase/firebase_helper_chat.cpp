/*
 * Writes a student's messages to the realtime database, for the help chat and for course rooms,
 * and opens the queries that read them back. A send builds the message from the signed-in user,
 * picks its node through messageTarget and pushes it; a help chat text then also refreshes the
 * unread summary. Files are uploaded first and travel as a message holding their address. Message
 * reads are ordered by `postedAt`, with exclusive bounds for paging. Course rooms come from the
 * student's own list, and a general room stands in when that list is empty.
 */
#include "app/firebase/firebase_helper.h"

#include "app/firebase/firebase_nodes.h"
#include "app/firebase/firebase_support.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "app/ui/sheets/image_picker.h"

// The help chat, sending messages, and the course group rooms.
namespace app {
namespace {

using namespace firebase_support;
using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;
using platform::firebase::DataSnapshot;
using platform::firebase::ServerValue::increment;

// What every message the student sends carries, in the stored key order; `readStatus` only in
// the help chat. A null value writes no key, so a file message has no `userComment`.
models::Json messageFrom(const models::SignInData& user, std::optional<std::string> text, bool isGroupChat,
                         std::int64_t now) {
  models::Json message = models::Json::object();
  if (text) message["userComment"] = std::move(*text);
  if (!isGroupChat) message["readStatus"] = "0";
  // Stays a number, since the chat queries order by it and compare it with numeric bounds.
  // `userTime` below is made from the same `now`, so the two cannot disagree.
  message["postedAt"] = now;
  message["userFlag"] = "0";
  message["userId"] = user.userid;
  message["userName"] = user.username;
  message["userTime"] = userTime(now);
  return message;
}

// Writes the student's name once: details that already exist are left as they are, so a later
// change of name does not reach them.
engine::Future<void> nameHelpChat(DatabaseReference root) {
  const models::SignInData user = co_await signedInUser();
  const DatabaseReference details = root.child(nodes::helpChats).child(user.userid).child(nodes::userDetails);
  const DataSnapshot existing = co_await details.get();
  if (existing.exists()) co_return;
  models::Json name = models::Json::object();
  name["name"] = user.name;
  co_await details.set(std::move(name));
}

}  // namespace

// `isFolderCourse` and `roomId` matter only for a room, `userId` only for the help chat, where
// each student has one thread under their own id.
DatabaseReference FirebaseHelper::messageTarget(bool isFolderCourse, bool isGroupChat, const std::string& roomId,
                                                const std::string& userId) const {
  if (isGroupChat) return roomChatBase(isFolderCourse).child(roomId);
  return staticDatabaseReference_.child(nodes::helpChats).child(userId).child(nodes::chats);
}

// Without `endAt` this follows the newest 100 messages; with it, the 50 just before that time. The
// bound is inclusive in the database, hence the minus one: for 5000 the query ends at 4999, and
// the message the caller already holds at 5000 is not repeated.
engine::Stream<DatabaseEvent> FirebaseHelper::chatStream(std::string userId, std::optional<std::int64_t> endAt) {
  auto query = staticDatabaseReference_.child(nodes::helpChats).child(userId).child(nodes::chats).orderByChild("postedAt");
  if (endAt) return query.endAt(*endAt - 1).limitToLast(50).onValue();
  return query.limitToLast(100).onValue();
}

engine::Future<void> FirebaseHelper::updateUnreadNode(std::string text, std::int64_t postedAt, std::string userId) {
  // A server increment, so messages sent at once from two devices both count.
  models::Json values = models::Json::object();
  values["admin"] = increment(std::int64_t{1});
  values["lastMessage"] = std::move(text);
  values["lastMessageTime"] = postedAt;
  // Sending resets the student's own count in the same write that raises the admin's.
  values["user"] = 0;
  std::string failure;
  // The message itself is already stored when this runs from a send, so a failure here is logged
  // and not passed on; otherwise a delivered message would look unsent.
  try {
    co_await staticDatabaseReference_.child(nodes::helpChats).child(userId).child(nodes::unread).update(std::move(values));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) dLog("Error updating unread node: " + failure);
}

void FirebaseHelper::setUserDetails() { nameHelpChat(staticDatabaseReference_).ignore(); }

engine::Future<void> FirebaseHelper::onSendButtonPressed(std::string text, bool isFolderCourse, bool isGroupChat,
                                                         std::string roomId) {
  const models::SignInData user = co_await signedInUser();
  const std::int64_t now = nowMs();
  // `text` is copied here because the unread summary below still needs it; moving it would leave
  // `lastMessage` empty.
  models::Json message = messageFrom(user, text, isGroupChat, now);
  // The summary follows only after this write succeeds, so a failed send raises no count. Both
  // carry the same `now`, which makes `lastMessageTime` equal the message's `postedAt`.
  co_await messageTarget(isFolderCourse, isGroupChat, roomId, user.userid).push().set(std::move(message));
  if (!isGroupChat) co_await updateUnreadNode(std::move(text), now, user.userid);
}

engine::Future<void> FirebaseHelper::onImageUploadButtonPressed(engine::BuildContext& context, bool isFolderCourse,
                                                                bool isGroupChat, std::string roomId) {
  const auto picked = co_await ImagePicker::instance().pickImageFromGallery();
  // Closing the picker without a choice ends the call quietly, with nothing uploaded or sent.
  if (!picked) co_return;
  co_await sendFile(context, *picked, ChatFileKind::image, isFolderCourse, isGroupChat, std::move(roomId));
}

engine::Future<void> FirebaseHelper::onAudioUploadButtonPressed(engine::BuildContext& context, std::string filePath,
                                                                bool isFolderCourse, bool isGroupChat, std::string roomId) {
  return sendFile(context, std::move(filePath), ChatFileKind::audio, isFolderCourse, isGroupChat, std::move(roomId));
}

engine::Future<void> FirebaseHelper::sendFile(engine::BuildContext& context, std::filesystem::path file, ChatFileKind kind,
                                              bool isFolderCourse, bool isGroupChat, std::string roomId) {
  // The upload comes before the message is built: if it throws, no message pointing at a missing
  // file is written.
  const std::string address = co_await uploadChatFile(context, std::move(file), kind);
  const models::SignInData user = co_await signedInUser();
  // The time is read after the upload, so a slow file is placed where it was sent, not where it
  // was picked.
  models::Json message = messageFrom(user, std::nullopt, isGroupChat, nowMs());
  if (kind == ChatFileKind::image) {
    message["image"] = address;
  } else {
    message["url"] = address;
    message["type"] = "audio";
  }
  // File messages leave the unread count alone.
  co_await messageTarget(isFolderCourse, isGroupChat, roomId, user.userid).push().set(std::move(message));
}

// Returns the general room first, then the listed rooms in list order. For course 7 with the list
// ["a", null, "b"] it reads room_7, a and b; ids whose room no longer exists are dropped from the
// result.
engine::Future<std::vector<models::GroupChatRoomModel>> FirebaseHelper::getChatRooms(std::string courseId,
                                                                                     bool isFolderCourse) {
  const std::string userId = co_await storage::LocalRepo().getUserId();
  const DatabaseReference base = roomsBase(isFolderCourse);
  const DataSnapshot list = co_await base.child("user").child(courseId).child(userId).get();
  if (!list.exists() || list.value().empty()) co_return co_await setGeneralRoom(courseId, isFolderCourse);
  // Checked after the empty case, so a missing or empty list still gets the general room, while a
  // filled value of another shape is an error.
  if (!list.value().is_array()) throw models::JsonReadError("a room list must be a list of room ids");

  // The reads are collected before the first is awaited, and awaited in the order they were added,
  // so the order of rooms does not depend on which answer arrives first.
  std::vector<engine::Future<DataSnapshot>> reads;
  reads.push_back(base.child(courseId).child("room_" + courseId).get());
  for (const auto& entry : list.value())
    if (entry.is_string() && !isBlank(entry.get<std::string>()))
      reads.push_back(base.child(courseId).child(entry.get<std::string>()).get());
  std::vector<models::GroupChatRoomModel> rooms;
  for (auto& read : reads) {
    const DataSnapshot room = co_await std::move(read);
    if (room.exists()) rooms.push_back(models::GroupChatRoomModel::fromRTDB(room.value()));
  }
  co_return rooms;
}

// Finds or creates the room under the same "room_" key that getChatRooms reads. An existing room
// is returned with its stored settings and is not overwritten.
engine::Future<std::vector<models::GroupChatRoomModel>> FirebaseHelper::setGeneralRoom(std::string courseId,
                                                                                       bool isFolderCourse) {
  const DatabaseReference node = roomsBase(isFolderCourse).child(courseId).child("room_" + courseId);
  const DataSnapshot existing = co_await node.get();
  if (existing.exists()) co_return std::vector{models::GroupChatRoomModel::fromRTDB(existing.value())};
  models::GroupChatRoomModel general{
      .roomId = "room_" + courseId, .roomName = "General", .onlyAdminCanMessage = false, .createdAt = nowMs()};
  node.set(general.toRTDB()).ignore();  // not waited for: the room is usable at once
  co_return std::vector{general};
}

// One read of up to 20 messages, not a subscription. Passing the oldest `postedAt` already shown
// gives the page before it: 5000 asks for messages up to 4999.
engine::Future<std::vector<models::ChatData>> FirebaseHelper::fetchGroupChatMessages(
    bool isFolderCourse, std::string roomId, std::optional<std::int64_t> endAtTimestamp) {
  auto query = roomChatBase(isFolderCourse).child(roomId).orderByChild("postedAt");
  if (endAtTimestamp) query = query.endAt(*endAtTimestamp - 1);
  const DataSnapshot snapshot = co_await query.limitToLast(20).get();
  co_return chatMessages(snapshot);
}

// The counterpart of the paged read: after 5000 it starts at 5001, so messages already fetched are
// not delivered again. Without `lastPostedAt` it follows the whole room, with no limit.
engine::Stream<DatabaseEvent> FirebaseHelper::groupChatRealTimeMessagesStream(bool isFolderCourse,
                                                                              const std::string& roomId,
                                                                              std::optional<std::int64_t> lastPostedAt) {
  auto query = roomChatBase(isFolderCourse).child(roomId).orderByChild("postedAt");
  if (lastPostedAt) query = query.startAt(*lastPostedAt + 1);
  return query.onValue();
}

// Pinned messages sit in a node beside the rooms' own threads, keyed by room id. Only the one with
// the latest `postedAt` is delivered, whenever it was pinned.
engine::Stream<DatabaseEvent> FirebaseHelper::groupChatPinnedMessageStream(bool isFolderCourse,
                                                                           const std::string& roomId) {
  return roomChatBase(isFolderCourse)
      .child(nodes::pinnedMessages)
      .child(roomId)
      .orderByChild("postedAt")
      .limitToLast(1)
      .onValue();
}

}  // namespace app
