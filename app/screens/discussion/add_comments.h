#pragma once

#include <string>

#include "app/models/doubts/doubt_records.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// A doubt's comment thread: the doubt on top, its comments below and, at the bottom, the bar
// that opens the sheet for a new comment. All through the app-wide doubt bloc.
class AddComments final : public engine::StatefulView {
 public:
  explicit AddComments(models::DoubtData doubt) : doubt(std::move(doubt)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  models::DoubtData doubt;
};

// The sheet for a new comment with an optional picture.
class AddCommentWidget final : public engine::StatefulView {
 public:
  explicit AddCommentWidget(models::DoubtData doubt) : doubt(std::move(doubt)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  models::DoubtData doubt;
};

// One comment; the student's own carry a delete button.
class AddDoubtCommentCard final : public engine::StatelessView {
 public:
  AddDoubtCommentCard(models::AddDoubtCommentData comment, std::string currentUserId)
      : comment(std::move(comment)), currentUserId(std::move(currentUserId)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::AddDoubtCommentData comment;
  std::string currentUserId;
};

}  // namespace app
