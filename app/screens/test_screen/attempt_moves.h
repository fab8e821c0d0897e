#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/test_answer_paper.h"
#include "engine/views/build_context.h"
#include "engine/views/global_key.h"
#include "engine/widgets/scaffold.h"

namespace engine {
class Route;
}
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
  std::int64_t spent = 0;  // seconds counted down so far, over all sections
  // The one count of the sections that come without a time part of their own: what is left of
  // the whole test's time when the first of them is reached.
  std::optional<std::int64_t> restOfTest;
  std::string sectionLeft;  // the section whose time ran out and was left
};

// Where the attempt stands with its end, for every opener of the submission: once the back-end
// has accepted it nothing can submit it again, and a time-up takes the place of a confirmation
// the student left open.
struct AttemptEnding {
  engine::Route* page = nullptr;          // the attempt's own route
  engine::Route* confirmation = nullptr;  // an open "Submit Test" confirmation
  bool submitting = false;
  bool accepted = false;
};

// What the attempt screen hands to its parts.
struct AttemptFrame {
  engine::GlobalKey<engine::ScaffoldState> scaffoldKey;
  std::shared_ptr<engine::PageController> pageController;
  std::shared_ptr<AttemptClock> clock;
  std::shared_ptr<AttemptEnding> ending;
};

}  // namespace app
