#pragma once

#include "engine/core/future.h"
#include "engine/views/build_context.h"

// Defined with the other dialogs of UIHelper.
namespace app::UIHelper {

inline constexpr const char* kLeaveAttemptQuestion = "Leave the test? Your answers are kept and it resumes where you left it.";
// Asked before an attempt's page goes by a back action (Escape, the back button, Alt+Left): true
// only when the student chose "LEAVE"; "STAY" or a tap beside it keeps the attempt.
engine::Future<bool> confirmLeavingAttempt(engine::BuildContext& context);

}  // namespace app::UIHelper
