#pragma once

#include "app/models/test_omr/test_omr_model.h"
#include "engine/nav/route.h"
#include "engine/views/build_context.h"

namespace app {

// The name the question paper's route carries, so that "View Result" finds what lies under it.
inline constexpr const char* kOmrQuestionPaperRoute = "OmrQuestionPaperScreen";

// Opens the question paper: its route carries kOmrQuestionPaperRoute. With `replace` it takes
// the current route's place (the instructions screen).
void openOmrQuestionPaper(engine::BuildContext& context, engine::ViewRef paper, bool replace);

// "Your test has been submitted successfully !" with "View Result", which closes the dialog, the
// submit sheet when it is open and the question paper, and shows the result in place of the
// screen that opened the test.
void showOmrSubmittedDialog(engine::BuildContext& context, models::TestOmrModel test);

// Closes whatever is above the question paper (the submit sheet after a failed submission).
void closeAboveOmrQuestionPaper(engine::BuildContext& context);

// Closes the question paper and whatever is above it (the way out after a failure).
void leaveOmrQuestionPaper(engine::BuildContext& context);

}  // namespace app
