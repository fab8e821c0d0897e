#pragma once

#include <string>
#include <variant>

// The thread of a recorded video or a feed post. Apart from the doubt thread's events of the
// same names.
namespace app::comments {

struct LoadComments {
  std::string contentId;
  bool isFolderCourse = false;
  bool showAll = false;  // the whole thread, not only the 50 newest
  bool isFeed = false;
  bool operator==(const LoadComments&) const = default;
};
struct AddComment {
  std::string text, contentId;
  bool isFolderCourse = false;
  bool isFeed = false;
  bool operator==(const AddComment&) const = default;
};

using CommonCommentsEvent = std::variant<LoadComments, AddComment>;

}  // namespace app::comments
