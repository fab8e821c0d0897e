#pragma once

#include <string>

#include "app/models/doubts/doubtnut_records.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

class ViewAnswerBloc;

// A photographed question sent to the doubt-answering service: the camera and gallery tiles.
class InstantDoubts final : public engine::StatelessView {
 public:
  explicit InstantDoubts(std::string title) : title(std::move(title)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string title;
};

// The questions the service matched to the photo, following the app-wide ask-doubt bloc.
class ViewAnswersListScreen final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One matched question; a tap asks for its video answer and opens it.
class ViewAnswerListViewItem final : public engine::StatelessView {
 public:
  ViewAnswerListViewItem(ViewAnswerBloc& bloc, models::DoubtnutQuestionData asked, models::MatchedQuestion match)
      : bloc(&bloc), asked(std::move(asked)), match(std::move(match)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  ViewAnswerBloc* bloc;
  models::DoubtnutQuestionData asked;
  models::MatchedQuestion match;
};

}  // namespace app
