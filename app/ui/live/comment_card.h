#pragma once

#include "app/models/live/live_comment_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// One message of the live chat: the author ("Admin" for the teacher), the text (a teacher's
// with tappable links, a student's cut after 5 lines with "read more") and the time.
class CommentCard final : public engine::StatefulView {
 public:
  CommentCard(models::LiveCommentModel comment, bool isPinned, bool showOnPlayer)
      : comment(std::move(comment)), isPinned(isPinned), showOnPlayer(showOnPlayer) {}
  models::LiveCommentModel comment;
  bool isPinned;
  bool showOnPlayer;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
