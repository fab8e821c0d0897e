#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/models/tests/question_details.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

using SavedQuestionList = std::shared_ptr<std::vector<models::QuestionDetails>>;

// The student's bookmarked questions; a tap opens the practice page at that question and
// un-saving one takes it off the list at once.
class SavedQuestionsScreen final : public engine::StatefulView {
 public:
  explicit SavedQuestionsScreen(std::string title) : title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string title;
};

class SavedQuestionCard final : public engine::StatelessView {
 public:
  using QuestionAction = std::function<void(const models::QuestionDetails&)>;
  SavedQuestionCard(models::QuestionDetails question, QuestionAction onTap, QuestionAction onRemoved)
      : question(std::move(question)), onTap(std::move(onTap)), onRemoved(std::move(onRemoved)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::QuestionDetails question;
  QuestionAction onTap, onRemoved;
};

}  // namespace app
