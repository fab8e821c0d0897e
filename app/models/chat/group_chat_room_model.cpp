/*
 * Converts a chat room between its stored map and a struct of optional fields. A field without a
 * value gets no key on writing, so reading a map and writing it back drops null entries,
 * room_image and unknown keys.
 */
#include "app/models/chat/group_chat_room_model.h"

#include "app/models/json.h"

namespace app::models {

GroupChatRoomModel GroupChatRoomModel::fromRTDB(const Json& map) {
  requireMap(map, "GroupChatRoomModel");
  GroupChatRoomModel room;
  room.roomId = requireTextOrNull(map, "room_id");
  room.roomName = requireTextOrNull(map, "room_name");
  requireTextOrNull(map, "room_image");  // checked, not kept
  // An absent or null flag stays empty, which keeps "not set" apart from false.
  if (auto found = map.find("only_admin_can_message"); found != map.end() && !found->is_null())
    room.onlyAdminCanMessage = requireBool(map, "only_admin_can_message");
  room.createdAt = requireIntOrNull(map, "created_at");
  return room;
}

Json GroupChatRoomModel::toRTDB() const {
  Json map = Json::object();
  if (roomId) map["room_id"] = *roomId;
  if (roomName) map["room_name"] = *roomName;
  if (onlyAdminCanMessage) map["only_admin_can_message"] = *onlyAdminCanMessage;
  if (createdAt) map["created_at"] = *createdAt;
  return map;
}

}  // namespace app::models
