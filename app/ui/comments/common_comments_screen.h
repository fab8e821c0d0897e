#pragma once

#include <string>

#include "app/models/comments/common_comment_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

struct CommonCommentsScreenOptions {
  std::string contentId{};
  bool isFolderCourse = false;
  bool isFullScreen = false;  // the "View all" page: its own app bar, no header
  bool showAll = false;       // the whole thread, not only the 50 newest
  bool isFeed = false;
};

// A comment thread with its own bloc and live subscription: the header with "View all" (under
// the player), the comments newest first and the input for a new one. Nothing in review or
// guest mode.
class CommonCommentsScreen final : public engine::StatelessView, public CommonCommentsScreenOptions {
 public:
  explicit CommonCommentsScreen(CommonCommentsScreenOptions options) : CommonCommentsScreenOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct CommonCommentCardOptions {
  models::CommonCommentData comment;
  std::string contentId{};
  bool isFolderCourse = false;
  bool showReplyActions = true;  // off on top of the replies page
  bool isFeed = false;
};

// One comment: avatar, name, time of day, text and, with reply actions, the "Reply" chip and the
// count of replies; a tap then opens its replies page.
class CommonCommentCard final : public engine::StatelessView, public CommonCommentCardOptions {
 public:
  explicit CommonCommentCard(CommonCommentCardOptions options) : CommonCommentCardOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The replies page of one comment, with its own bloc and subscription.
class CommonCommentReplyWidget final : public engine::StatelessView {
 public:
  CommonCommentReplyWidget(models::CommonCommentData comment, std::string contentId, bool isFolderCourse, bool isFeed)
      : comment(std::move(comment)), contentId(std::move(contentId)), isFolderCourse(isFolderCourse), isFeed(isFeed) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::CommonCommentData comment;
  std::string contentId;
  bool isFolderCourse, isFeed;
};

// One reply, indented under its comment.
class CommonCommentReplyCard final : public engine::StatelessView {
 public:
  explicit CommonCommentReplyCard(models::CommonCommentReply reply) : reply(std::move(reply)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::CommonCommentReply reply;
};

}  // namespace app
