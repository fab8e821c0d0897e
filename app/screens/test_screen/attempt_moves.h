#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/test_answer_paper.h"
#include "engine/views/build_context.h"
#include "engine/views/global_key.h"
#include "engine/widgets/scaffold.h"
#include "engine/widgets/scroll_controller.h"

namespace app {

inline constexpr const char* kSectionSwitchMessage = "You cannot switch to another section before submitting this section";

// A test field that may come as text or number, as text ("" when absent).
std::string testText(const models::JsonValue& value);

// The questions the answer paper holds, over all its sections.
std::int64_t paperQuestionCount(const models::TestAnswerPaper& paper);

// Shows question `number` (1-based): its page, and the current number follows.
void goToQuestion(engine::BuildContext& context, engine::PageController& pager, std::int64_t number);

// What the attempt's timer keeps beyond the life of its bar: the bar is taken down while a
// submission runs and built again when it fails, and must go on with the time that was left
// and never raise a second time-up.
struct AttemptClock {
  bool started = false;
  std::vector<std::int64_t> timeInSeconds;  // remaining, per time part
  std::string currentSectionId;
  bool timeUpRaised = false;
};

// What the attempt screen hands to its parts.
struct AttemptFrame {
  engine::GlobalKey<engine::ScaffoldState> scaffoldKey;
  std::shared_ptr<engine::PageController> pageController;
  std::shared_ptr<AttemptClock> clock;
};

}  // namespace app
