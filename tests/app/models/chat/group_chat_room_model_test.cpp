/*
 * Checks that a group chat room is read from its stored map and written back, and that a value of
 * the wrong type throws JsonReadError. Absent keys are accepted, so an empty map equals a default
 * room.
 */
#include "app/models/chat/group_chat_room_model.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace app::models {
namespace {

TEST(GroupChatRoomModelTest, ReadsAndWritesTheRoomMap) {
  auto room = GroupChatRoomModel::fromRTDB(Json::parse(
      R"({"room_id":"room_5","room_name":"General","room_image":"x.png","only_admin_can_message":false,"created_at":17})"));
  EXPECT_EQ(room.roomId, "room_5");
  EXPECT_EQ(room.onlyAdminCanMessage, false);
  EXPECT_EQ(room.createdAt, 17);
  // room_image was read above but is left out of the written map, so writing is not an exact
  // mirror of reading.
  EXPECT_EQ(room.toRTDB().dump(),
            R"({"room_id":"room_5","room_name":"General","only_admin_can_message":false,"created_at":17})");
  EXPECT_EQ(GroupChatRoomModel::fromRTDB(Json::object()), GroupChatRoomModel{});
}

TEST(GroupChatRoomModelTest, WrongTypesFail) {
  for (const char* text : {R"({"room_id":5})", R"({"room_image":1})", R"({"only_admin_can_message":"true"})",
                           R"({"created_at":"17"})"})
    EXPECT_THROW(GroupChatRoomModel::fromRTDB(Json::parse(text)), JsonReadError) << text;
}

}  // namespace
}  // namespace app::models
