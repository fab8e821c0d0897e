#pragma once

#include <string>
#include <variant>

namespace app {

// The replies of one comment of a recorded video's or feed post's thread.
struct LoadReplies {
  std::string contentId;
  bool isFolderCourse = false;
  bool isFeed = false;
  std::string commentKey;
  bool operator==(const LoadReplies&) const = default;
};
struct AddReply {
  std::string text, contentId;
  bool isFolderCourse = false;
  bool isFeed = false;
  std::string commentKey;
  bool operator==(const AddReply&) const = default;
};

using CommentRepliesEvent = std::variant<LoadReplies, AddReply>;

}  // namespace app
