#pragma once

#include <string>

#include "engine/core/future.h"

namespace engine {
class BuildContext;
}

namespace app {

// The current time in milliseconds since the epoch, as the answer files are stamped.
std::string answerFileStamp();

// Writes `text` as "<stamp>.json" into the temporary folder (kept there after the upload) and
// uploads it as JSON under `prefix`; gives its public address. A failure is passed on (the
// upload has told the student).
engine::Future<std::string> uploadJsonAnswerFile(engine::BuildContext& context, std::string text, std::string stamp,
                                                 std::string prefix);

}  // namespace app
