#pragma once

#include <functional>
#include <string>

#include "app/models/tests/question_details.h"
#include "engine/views/stateful_view.h"

namespace app {

struct SaveQuestionStatusWidgetOptions {
  models::QuestionDetails question{};
  std::string testId{};
  std::string testSeriesId{};
  // Told when the question is no longer saved.
  std::function<void(const models::QuestionDetails&)> onRemoveTap = [](const models::QuestionDetails&) {};
};

// The bookmark of a question: green and filled when the student saved it (in this test), saved
// or unsaved on the back-end by a tap, the app's saved-question list following. Shown only when
// the remote configuration turns bookmarks on.
class SaveQuestionStatusWidget final : public engine::StatefulView, public SaveQuestionStatusWidgetOptions {
 public:
  explicit SaveQuestionStatusWidget(SaveQuestionStatusWidgetOptions options) : SaveQuestionStatusWidgetOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Whether the list holds the question saved from this test.
bool isQuestionSaved(const std::vector<models::QuestionDetails>& saved, const std::string& questionId, const std::string& testId);

}  // namespace app
