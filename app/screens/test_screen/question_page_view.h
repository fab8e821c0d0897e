#pragma once

#include <memory>
#include <string>

#include "app/models/config/configuration_model.h"
#include "app/models/tests/test_title_data.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "engine/views/stateful_view.h"

namespace app {

struct QuestionPageViewOptions {
  AttemptFrame frame{};
  std::shared_ptr<const ConfigurationModel> configuration{};
  models::TestTitleData testTitleData{};
  std::string subjectId{};
};

// The question pages of the attempt, one per question, turned only by the attempt's controls:
// the stats row, the question with its images, and its options or typed-answer field. It only
// sends events; the attempt bloc changes the paper.
class QuestionPageView final : public engine::StatefulView, public QuestionPageViewOptions {
 public:
  explicit QuestionPageView(QuestionPageViewOptions options) : QuestionPageViewOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
