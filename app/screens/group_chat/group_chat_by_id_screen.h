#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// A course room opened from a notification, found by its id among the student's rooms of the
// course; "No data" when the student is not in it.
class GroupChatByIdScreen final : public engine::StatefulView {
 public:
  GroupChatByIdScreen(bool isFolderCourse, std::string roomId, std::string courseId)
      : isFolderCourse(isFolderCourse), roomId(std::move(roomId)), courseId(std::move(courseId)) {}
  bool isFolderCourse;
  std::string roomId, courseId;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Whether an id from outside may name one database node: not empty and none of the characters
// the database reads as path or query syntax.
bool isSinglePathSegment(const std::string& id);

}  // namespace app
