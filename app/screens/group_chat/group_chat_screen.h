#pragma once

#include <optional>
#include <string>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/chat/group_chat_room_model.h"
#include "engine/views/stateful_view.h"

namespace app {

struct GroupChatScreenOptions {
  bool showAppBar = true;
  bool isFolderCourse = false;
  std::string roomId{};
  models::GroupChatRoomModel room{};
  std::string title{};
  std::optional<models::AllCourseData> course{};
};

// One course chat room: the pinned message, the newest 20 messages with older pages of 20 at
// the top, live messages after the newest, and the input row unless only the institute writes.
class GroupChatScreen final : public engine::StatefulView, public GroupChatScreenOptions {
 public:
  explicit GroupChatScreen(GroupChatScreenOptions options) : GroupChatScreenOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
