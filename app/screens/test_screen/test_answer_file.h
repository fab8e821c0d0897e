#pragma once

#include <string>

#include "app/models/json_read.h"
#include "app/models/tests/test_answer_paper.h"
#include "engine/core/future.h"

namespace engine {
class BuildContext;
}

namespace app {

// The answer file's body: every member of the paper, then "test_sections_overview" (the
// on-device overview of each section, under the test's partial-marking rule, against the running
// test's question rows) and "version" "2".
models::Json answerFileJson(const models::TestAnswerPaper& paper, const std::string& partialMarking);

// Where the file goes in the bucket: alias/series/test/millis/.
std::string answerFilePrefix(const models::TestAnswerPaper& paper, const std::string& millis);

// Writes the answer file into the temporary folder and uploads it; gives its public address. A
// failure is passed on (the upload has told the student).
engine::Future<std::string> createAndUploadJsonFile(engine::BuildContext& context, models::TestAnswerPaper paper,
                                                    std::string partialMarking);

}  // namespace app
