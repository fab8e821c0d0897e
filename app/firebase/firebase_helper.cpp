#include "app/firebase/firebase_helper.h"

#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "engine/core/event_loop.h"
#include "platform/firebase/core/firebase_app.h"

namespace app {
namespace {

using platform::firebase::DatabaseEvent;
using platform::firebase::DatabaseReference;
using platform::firebase::DataSnapshot;
using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseDatabase;
using platform::firebase::ServerValue::increment;

constexpr const char* helpChats = "helpChats";
constexpr const char* dataNode = "data";
constexpr const char* broadcastNode = "broadcast";
constexpr const char* lastSyncedBroadcastTimestamp = "lastSyncedBroadcastTimestamp";
constexpr const char* folderCourseRoom = "folderCourseRoom";
constexpr const char* folderCourseRoomChat = "folderCourseRoomChat";
constexpr const char* courseRoom = "CourseRoom";
constexpr const char* courseRoomChat = "CourseRoomChat";

DatabaseReference rootAt(const std::string& url) {
  return FirebaseDatabase::instanceFor(FirebaseApp::app(FlavorConfig::instance().alias), url).ref();
}

std::string dynamicUrl() {
  const FlavorConfig& config = FlavorConfig::instance();
  return config.temporaryFirebaseUrl.value_or(config.firebaseUrl);
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(engine::EventLoop::current().wallNow().time_since_epoch())
      .count();
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

FirebaseHelper::FirebaseHelper()
    : staticDatabaseReference_(rootAt(FlavorConfig::instance().firebaseUrl)),
      dynamicDatabaseReference_(rootAt(dynamicUrl())) {}

DatabaseReference FirebaseHelper::roomsBase(bool isFolderCourse) const {
  return isFolderCourse ? staticDatabaseReference_.child(folderCourseRoom)
                        : staticDatabaseReference_.child(dataNode).child(courseRoom);
}

DatabaseReference FirebaseHelper::roomChatBase(bool isFolderCourse) const {
  return isFolderCourse ? staticDatabaseReference_.child(folderCourseRoomChat)
                        : staticDatabaseReference_.child(dataNode).child(courseRoomChat);
}

std::vector<models::ChatData> FirebaseHelper::chatMessages(const DataSnapshot& snapshot) {
  std::vector<std::optional<models::ChatData>> read;
  if (snapshot.exists()) {
    if (!snapshot.value().is_object()) throw models::JsonReadError("a chat node must be a map of messages");
    for (const DataSnapshot& child : snapshot.children()) read.push_back(models::ChatData::fromRTDB(child.value()));
  }
  auto messages = models::validOnly(std::move(read));
  std::stable_sort(messages.begin(), messages.end(),
                   [](const models::ChatData& a, const models::ChatData& b) { return a.postedAt < b.postedAt; });
  return messages;
}

engine::Stream<DatabaseEvent> FirebaseHelper::chatStream(std::string userId, std::optional<std::int64_t> endAt) {
  auto query = staticDatabaseReference_.child(helpChats).child(userId).child("chats").orderByChild("postedAt");
  if (endAt) return query.endAt(*endAt - 1).limitToLast(50).onValue();
  return query.limitToLast(100).onValue();
}

engine::Future<void> FirebaseHelper::updateUnreadNode(std::string text, std::int64_t postedAt, std::string userId) {
  // A server increment, so messages sent at once from two devices both count.
  models::Json values = models::Json::object();
  values["admin"] = increment(std::int64_t{1});
  values["lastMessage"] = std::move(text);
  values["lastMessageTime"] = postedAt;
  values["user"] = 0;
  std::string failure;
  try {
    co_await staticDatabaseReference_.child(helpChats).child(userId).child("unread").update(std::move(values));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) dLog("Error updating unread node: " + failure);
}

engine::Future<std::vector<models::GroupChatRoomModel>> FirebaseHelper::getChatRooms(std::string courseId,
                                                                                     bool isFolderCourse) {
  const std::string userId = co_await storage::LocalRepo().getUserId();
  const DatabaseReference base = roomsBase(isFolderCourse);
  const DataSnapshot list = co_await base.child("user").child(courseId).child(userId).get();
  if (!list.exists() || list.value().empty()) co_return co_await setGeneralRoom(courseId, isFolderCourse);
  if (!list.value().is_array()) throw models::JsonReadError("a room list must be a list of room ids");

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

engine::Future<std::vector<models::ChatData>> FirebaseHelper::fetchGroupChatMessages(
    bool isFolderCourse, std::string roomId, std::optional<std::int64_t> endAtTimestamp) {
  auto query = roomChatBase(isFolderCourse).child(roomId).orderByChild("postedAt");
  if (endAtTimestamp) query = query.endAt(*endAtTimestamp - 1);
  const DataSnapshot snapshot = co_await query.limitToLast(20).get();
  co_return chatMessages(snapshot);
}

engine::Stream<DatabaseEvent> FirebaseHelper::groupChatRealTimeMessagesStream(bool isFolderCourse,
                                                                              const std::string& roomId,
                                                                              std::optional<std::int64_t> lastPostedAt) {
  auto query = roomChatBase(isFolderCourse).child(roomId).orderByChild("postedAt");
  if (lastPostedAt) query = query.startAt(*lastPostedAt + 1);
  return query.onValue();
}

engine::Stream<DatabaseEvent> FirebaseHelper::groupChatPinnedMessageStream(bool isFolderCourse,
                                                                           const std::string& roomId) {
  return roomChatBase(isFolderCourse).child("pinnedMessages").child(roomId).orderByChild("postedAt").limitToLast(1).onValue();
}

engine::Future<std::vector<models::ChatData>> FirebaseHelper::getBroadcastMessages() {
  const DataSnapshot snapshot =
      co_await staticDatabaseReference_.child(dataNode).child(broadcastNode).orderByKey().limitToLast(50).get();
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
      co_await staticDatabaseReference_.child(helpChats).child(userId).child(lastSyncedBroadcastTimestamp).get();
  if (!snapshot.value().is_number_integer()) co_return std::nullopt;
  co_return snapshot.value().get<std::int64_t>();
}

engine::Future<void> FirebaseHelper::updateLastSyncedBroadcastTimestamp(std::string userId, std::int64_t ms) {
  co_await staticDatabaseReference_.child(helpChats).child(userId).child(lastSyncedBroadcastTimestamp).set(models::Json(ms));
}

}  // namespace app
