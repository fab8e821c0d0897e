#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/helpers/test_helper.h"
#include "app/models/tests/test_title_data.h"
#include "engine/core/future.h"
#include "engine/views/view.h"

namespace engine {
class BuildContext;
}

namespace app {

// Whether the stored remote configuration sends question texts through the embedded page.
engine::Future<bool> webviewInTestIos();

// A group's sections in the order the overview met them, then any others; each with its
// questions of the group.
std::vector<std::pair<std::string, const std::vector<models::QuestionDetails>*>> sectionsInOrder(
    const models::OverviewEntity& overview, const TestHelper::QuestionsBySection& group);

// The test's solution material: its picture (16:9) when shown, then the "View Video" and PDF
// buttons; the PDF viewer gets `saveFlag`.
engine::Views solutionMedia(engine::BuildContext& context, const models::TestTitleData& test, const std::string& saveFlag);

}  // namespace app
