/*
 * Builds the stored map of a comment from the draft's three texts and the time the caller passes
 * in.
 */
#include "app/models/chat/comment_draft.h"

#include "app/models/json.h"

namespace app::models {

Json CommentDraft::toRTDB(std::int64_t postedAt) const {
  Json map = Json::object();
  map["userComment"] = userComment;
  map["postedAt"] = postedAt;
  map["userId"] = userId;
  map["userName"] = userName;
  return map;
}

}  // namespace app::models
