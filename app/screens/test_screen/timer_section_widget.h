#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/tests/question_details.h"
#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_title_data.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "engine/views/stateful_view.h"

namespace app {

// HH:MM:SS of the seconds left.
std::string secondsToTimeLeft(std::int64_t seconds);
// MM:SS of the seconds within the hour: the stopwatch shows no hours.
std::string secondsToTimeConsumed(std::int64_t seconds);
// The test's time text in its parts: at "+" when it holds one, else at ",".
std::vector<std::string> splitTimeParts(const std::string& time);

struct TimerSectionWidgetOptions {
  AttemptFrame frame{};
  std::vector<std::string> timeParts{};
  std::string testTitle{};
  std::string showPause{};  // "1": the ring pauses and resumes
  models::TestAnswerPaper answerPaper{};
  std::string partialMarking{}, questionsUrl{}, questionsUrl2{}, subjectId{};
  models::TestTitleData testTitleData{};
};

// The bar over the attempt: the countdown ring and time left (per section for a section-timed
// test, moving on to the next section when one runs out), the title, the language switch and the
// button that opens the question palette. At the end of the test's time it asks for the
// submission, once.
class TimerSectionWidget final : public engine::StatefulView, public TimerSectionWidgetOptions {
 public:
  explicit TimerSectionWidget(TimerSectionWidgetOptions options) : TimerSectionWidgetOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

struct StopwatchWidgetOptions {
  models::QuestionDetails question{};  // the untranslated question
  models::TestAnswerPaper answerPaper{};
};

// The time spent on the shown question, counted on from what the paper holds and reported to
// the attempt once a second.
class StopwatchWidget final : public engine::StatefulView, public StopwatchWidgetOptions {
 public:
  explicit StopwatchWidget(StopwatchWidgetOptions options) : StopwatchWidgetOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
