#pragma once

#include <string>

#include "app/models/tests/test_title_data.h"
#include "engine/views/build_context.h"

namespace app {

struct ConfirmSubmissionOptions {
  bool isTimeUp = false;
  std::string partialMarking, questionsUrl, questionsUrl2, subjectId, testSeriesId;
  models::TestTitleData testTitleData;
};

// The one way the attempt asks to be submitted: its "Submit Test" buttons and the time-up. The
// dialog cannot be closed by a tap beside it. Submitting the answer file is not in this edition
// yet: the dialog says so and closes on "Close".
void showConfirmSubmission(engine::BuildContext& context, ConfirmSubmissionOptions options);

}  // namespace app
