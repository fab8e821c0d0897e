#pragma once

#include <string>

#include "app/models/tests/test_title_data.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"

namespace app {

struct ConfirmSubmissionOptions {
  bool isTimeUp = false;  // opened by the timer at the end of the test's time
  std::string partialMarking, questionsUrl, questionsUrl2, subjectId, testSeriesId;
  models::TestTitleData testTitleData;
  std::shared_ptr<AttemptEnding> ending{};  // the attempt's, shared by all its openers
};

// Ends the attempt: asks for confirmation (or, at time-up, starts at once), uploads the answer
// file, ends the attempt at the back-end (a practice test of the test maker only on the device)
// and leads to the result. A failure of a confirmed submission closes it and the attempt goes on;
// at time-up the failure stays on the dialog with a retry, as the attempt may not go on.
class ConfirmSubmissionDialogBox final : public engine::StatefulView, public ConfirmSubmissionOptions {
 public:
  explicit ConfirmSubmissionDialogBox(ConfirmSubmissionOptions options) : ConfirmSubmissionOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The one way the attempt asks to be submitted: its "Submit Test" buttons and the time-up. The
// dialog cannot be closed by a tap beside it. An attempt already accepted opens nothing, and a
// time-up closes a confirmation still waiting for its answer.
void showConfirmSubmission(engine::BuildContext& context, ConfirmSubmissionOptions options);

}  // namespace app
