#pragma once

#include <optional>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/chat/group_chat_room_model.h"
#include "engine/core/future.h"
#include "engine/views/stateless_view.h"

namespace app {

// A course's chat rooms, as a course tab: the student's rooms (the General room first), or
// the General room when the student belongs to none.
class GroupChatRooms final : public engine::StatelessView {
 public:
  GroupChatRooms(models::AllCourseData course, bool isFolderCourse) : course(std::move(course)), isFolderCourse(isFolderCourse) {}
  models::AllCourseData course;
  bool isFolderCourse;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One room: the groups picture, its name and the day it was made; a tap opens it.
class GroupChatRoomCard final : public engine::StatelessView {
 public:
  GroupChatRoomCard(models::GroupChatRoomModel room, bool isFolderCourse, std::optional<models::AllCourseData> course)
      : room(std::move(room)), isFolderCourse(isFolderCourse), course(std::move(course)) {}
  models::GroupChatRoomModel room;
  bool isFolderCourse;
  std::optional<models::AllCourseData> course;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The course's rooms as the room tab and the notification's screen read them.
engine::Future<std::vector<models::GroupChatRoomModel>> readChatRooms(std::string courseId, bool isFolderCourse);

}  // namespace app
