/*
 * States of a comment thread, held one at a time in a variant. Equality goes member by member, so
 * two loaded states with equal lists are equal. CommentAdded carries no comments, so the list
 * cannot be read from the state while it is current.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/comments/common_comment_data.h"

namespace app::comments {

struct CommonCommentsInitial {
  bool operator==(const CommonCommentsInitial&) const = default;
};
struct CommonCommentsLoading {
  bool operator==(const CommonCommentsLoading&) const = default;
};
struct CommonCommentsLoaded {
  std::vector<models::CommonCommentData> comments;  // newest first
  bool operator==(const CommonCommentsLoaded&) const = default;
};
struct CommonCommentsError {
  std::string message;
  bool operator==(const CommonCommentsError&) const = default;
};
struct CommentAdded {
  bool operator==(const CommentAdded&) const = default;
};

using CommonCommentsState =
    std::variant<CommonCommentsInitial, CommonCommentsLoading, CommonCommentsLoaded, CommonCommentsError, CommentAdded>;

}  // namespace app::comments
