/*
 * States of one comment's replies. A followed thread emits CommentRepliesLoaded again for each
 * snapshot, with the full list every time.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/comments/common_comment_data.h"

namespace app {

struct CommentRepliesInitial {
  bool operator==(const CommentRepliesInitial&) const = default;
};
struct CommentRepliesLoading {
  bool operator==(const CommentRepliesLoading&) const = default;
};
struct CommentRepliesLoaded {
  std::vector<models::CommonCommentReply> replies;  // newest first
  bool operator==(const CommentRepliesLoaded&) const = default;
};
// Used for a failed load, a stream error and a failed send alike; only the message differs.
struct CommentRepliesError {
  std::string message;
  bool operator==(const CommentRepliesError&) const = default;
};
// Carries no list, so the replies have to be taken from a CommentRepliesLoaded.
struct ReplyAdded {
  bool operator==(const ReplyAdded&) const = default;
};

using CommentRepliesState =
    std::variant<CommentRepliesInitial, CommentRepliesLoading, CommentRepliesLoaded, CommentRepliesError, ReplyAdded>;

}  // namespace app
