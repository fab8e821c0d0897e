#pragma once

#include <optional>
#include <string>

#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_title_data.h"

namespace engine {
class NavigatorState;
}

namespace app {

struct ViewResultDialogBoxOptions {
  std::string testId;
  std::optional<models::TestAnswerPaper> answerPaper{};  // the submitted paper, right after a submission
  models::TestTitleData testTitleData{};
  std::string subjectId{}, testSeriesId{};
  bool fromSubmission = false;
  std::string partialMarking{}, questionsUrl{}, questionsUrl2{};
};

// The result of an ended attempt. Results are not in this edition yet: the attempt's page gives
// way to the pending "ViewResultDialogBox" page, which keeps the values the result needs.
void showViewResultAfterSubmission(engine::NavigatorState& navigator, ViewResultDialogBoxOptions options);

}  // namespace app
