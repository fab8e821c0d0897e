#pragma once

#include <optional>
#include <string>

#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_title_data.h"
#include "engine/views/stateful_view.h"

namespace engine {
class NavigatorState;
class Route;
}

namespace app {

struct ViewResultDialogBoxOptions {
  std::string testId;
  std::optional<models::TestAnswerPaper> answerPaper{};  // the submitted paper, right after a submission
  models::TestTitleData testTitleData{};
  std::string subjectId{}, testSeriesId{};
  bool fromSubmission = false;
  std::string partialMarking{}, questionsUrl{}, questionsUrl2{};
  engine::Route* attemptRoute = nullptr;  // after a submission: the attempt's page, which goes with the dialog
};

// Fetches what a test's result needs, works out its overview and opens the classic or the
// analysis result screen, as the remote configuration says. A tap outside does not close it.
class ViewResultDialogBox final : public engine::StatefulView, public ViewResultDialogBoxOptions {
 public:
  explicit ViewResultDialogBox(ViewResultDialogBoxOptions options) : ViewResultDialogBoxOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The result dialog over the attempt's page, once its submission has been accepted.
void showViewResultAfterSubmission(engine::NavigatorState& navigator, ViewResultDialogBoxOptions options);

}  // namespace app
