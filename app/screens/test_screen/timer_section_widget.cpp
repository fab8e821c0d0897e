/*
 * Runs the countdown of a test attempt and a stopwatch for the shown question. The countdown's
 * numbers live in the clock of the frame passed in, not in the widget state, so a new state given
 * the same clock goes on where the last one stopped. A tick lowers the count of the current
 * section, question-number changes decide which section that is, and a count at 0 leads to the
 * next section or to the time-up dialog. A submission pauses the ticks and a failed one resumes
 * them. The stopwatch has its own timer and reports to the test paper bloc.
 */
#include "app/screens/test_screen/timer_section_widget.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/mirelo_timer.h"
#include "app/helpers/test_helper.h"
#include "app/screens/test_screen/confirm_submission_dialog_box.h"
#include "engine/core/timer.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

std::string secondsToTimeLeft(std::int64_t seconds) {
  // Two digits are a minimum, not a cap: 3725 gives "01:02:05" and 360000 gives "100:00:00".
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

std::string secondsToTimeConsumed(std::int64_t seconds) {
  // Whole hours are dropped first, so 3725 becomes 125 and reads "02:05".
  const std::int64_t s = seconds % 3600;
  return fmt::format("{:02}:{:02}", (s % 3600) / 60, s % 60);
}

std::vector<std::string> splitTimeParts(const std::string& time) {
  // One "+" anywhere makes it the only separator: "60+30" gives "60" and "30", while "10,20+30"
  // gives "10,20" and "30".
  const char separator = time.find('+') != std::string::npos ? '+' : ',';
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = time.find(separator, start);
    parts.push_back(time.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

namespace {

// `stoll` reads the leading number and ignores what follows, so "20 min" gives 20; text that does
// not start with a number, or a number too large, throws and counts as 0.
std::int64_t minutesOf(const std::string& part) {
  try {
    return std::stoll(part);
  } catch (...) {
    return 0;
  }
}

class TimerSectionWidgetState final : public State<TimerSectionWidget> {
 public:
  void initState() override {
    const auto& paper = view().answerPaper;
    isTestRestricted = TestHelper().isTestRestricted(paper.time);
    // The two lists stay in step, one entry per section; a first question number of 0 marks a
    // section without questions, which `tick` skips.
    for (const auto& section : paper.testSections) {
      sectionsQuestionCount.push_back(section.questions.empty() ? 0 : section.questions.front().questionNumber);
      testSectionsId.push_back(section.sectionId);
    }
    try {
      totalTime = TestHelper().getTotalTestTime(paper.time);
    } catch (...) {
      totalTime = 0;
    }
    auto& clock = *view().frame.clock;
    // A clock is filled once: a later state that gets the same clock finds `started` set and keeps
    // the counts already run down. Minutes become seconds, so "60" is stored as 3600. A part that
    // is not a number is stored as 0 and so keeps its place, which matters because `currentCount`
    // matches counts to sections by index.
    if (!clock.started) {
      for (const auto& part : view().timeParts)
        if (!UIHelper::isStringNOE(part)) clock.timeInSeconds.push_back(minutesOf(part) * 60);
      if (!testSectionsId.empty()) clock.currentSectionId = testSectionsId.front();
      clock.started = true;
    }
    startTimer();
  }

  void dispose() override {
    if (_timer) _timer->cancel();
  }

  ViewRef build(BuildContext& context) override {
    const std::int64_t* count = currentCount();
    const std::int64_t shown = count ? *count : 0;
    // The ring is measured against the whole test even when the count belongs to one section: with
    // a total of 60 minutes and 900 seconds left it fills to 0.25. A total of 0 skips the division
    // and leaves the ring empty.
    const double whole = static_cast<double>(totalTime * 60);
    const double fill = whole > 0 ? std::clamp(static_cast<double>(shown) / whole, 0.0, 1.0) : 0.0;
    const bool pausable = view().showPause == "1";
    Views ringLayers{SizedBox({.width = 40, .height = 40,
                               .child = CircularProgressIndicator({.key = ValueKey<std::string>("timer-ring"),
                                                                   .value = fill,
                                                                   .color = Color(0xFF009967),
                                                                   .backgroundColor = Color(0xFFE0E0E0),
                                                                   .strokeWidth = 3})})};
    if (pausable)
      ringLayers.push_back(Center({.child = Icon(IconData{0, "MaterialIcons", timerRunning ? "pause" : "play_arrow"}, {.size = 20})}));
    ViewRef ring = SizedBox({.width = 40, .height = 40, .child = Stack({.children = std::move(ringLayers)})});
    if (pausable) ring = GestureDetector({.onTap = [this] { togglePause(); }, .child = ring});

    const double halfWidth = MediaQuery::of(context).size.width / 2;
    ViewRef times = Column({.mainAxisAlignment = MainAxisAlignment::center,
                            .crossAxisAlignment = CrossAxisAlignment::start,
                            .children = {
                                Text(secondsToTimeLeft(shown), {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::bold}}),
                                SizedBox({.width = halfWidth,
                                          .child = Text(view().testTitle, {.style = TextStyle{.fontSize = 14},
                                                                           .maxLines = 1,
                                                                           .overflow = TextOverflow::ellipsis,
                                                                           .minFontSize = 12})}),
                            }});
    ViewRef translation = BlocBuilder<TranslationQuestionBloc>([this](BuildContext& inner, const TranslationQuestionState& state) -> ViewRef {
      if (std::holds_alternative<TranslationDisabled>(state)) return SizedBox(SizedBoxOptions{});
      return GestureDetector({.onTap = [this, &inner] {
                                translationOn = !translationOn;
                                inner.read<TranslationQuestionBloc>().add(TranslateLanguageEvent{translationOn});
                              },
                              .child = Padding({.padding = EdgeInsets::symmetric(8, 0),
                                                .child = Image::asset("assets/images/translation.png", {.height = 24})})});
    });
    auto scaffoldKey = view().frame.scaffoldKey;
    ViewRef menu = IconButton({.onPressed = [scaffoldKey] {
                                 if (auto* scaffold = scaffoldKey.currentState()) scaffold->openEndDrawer();
                               },
                               .tooltip = "Questions",
                               .child = Icon(Icons::menu)});
    ViewRef bar = SizedBox({.height = 60,
                            .child = Padding({.padding = EdgeInsets::symmetric(12, 0),
                                              .child = Row({.children = {ring, SizedBox({.width = 12}), times, Spacer(), translation, menu}})})});
    return BlocListener<QuestionNumberBloc>(
        [this](BuildContext&, const QuestionNumberState& state) {
          // Keeps the clock's section in step with the shown question, as `currentCount` picks its
          // count by that section. When no section id is found, the last section stays in place.
          const auto number = std::get<CurrentQuestionNumberState>(state).currentQuestionNumber;
          auto id = TestHelper().getTestSectionIdFromCurrentQuestion(number, view().answerPaper);
          if (!UIHelper::isStringNOE(id)) view().frame.clock->currentSectionId = std::move(id);
        },
        BlocListener<TestPaperBloc>(
            [this](BuildContext& inner, const TestPaperState& state) {
              // The pause below leaves `timerRunning` alone, so after a failed submission it still
              // tells whether the student had paused the count, and a paused count stays paused.
              const auto* submission = std::get_if<TestPaperSubmission>(&state);
              if (!submission) return;
              if (!submission->submitted) {
                // The submission failed: the count goes on from where it stopped.
                if (_timer && timerRunning) _timer->resume();
                return;
              }
              const std::int64_t* left = currentCount();
              inner.read<TestPaperBloc>().add(UpdateTotalTimeRemainingEvent{left ? *left : 0, view().answerPaper});
              // The count waits while the answers go out.
              if (_timer) _timer->pause();
            },
            bar));
  }

 private:
  // Picks the count that `tick` lowers and `build` shows. A single time part serves the whole test
  // whatever the section; otherwise the part at the section's index is used, and a section id that
  // is not in the paper gives null. With parts 30 and 20 and three sections, the third runs on the
  // rest of the test.
  std::int64_t* currentCount() {
    auto& clock = *view().frame.clock;
    if (clock.timeInSeconds.size() == 1) return &clock.timeInSeconds.front();
    auto at = std::find(testSectionsId.begin(), testSectionsId.end(), clock.currentSectionId);
    const auto index = static_cast<std::size_t>(at - testSectionsId.begin());
    if (at == testSectionsId.end()) return nullptr;
    if (index < clock.timeInSeconds.size()) return &clock.timeInSeconds[index];
    // A section without a time part of its own has what is left of the test's time.
    if (!clock.restOfTest) clock.restOfTest = std::max<std::int64_t>(0, totalTime * 60 - clock.spent);
    // The rest is worked out on first use and then run down by `tick`: a total of 90 minutes with
    // 4000 seconds spent leaves 5400 - 4000 = 1400. Sections without a part share this one count.
    return &*clock.restOfTest;
  }

  // Compares addresses, not values, since a section's own count can hold the same number.
  bool inRestOfTest(const std::int64_t* count) const {
    const auto& rest = view().frame.clock->restOfTest;
    return rest && count == &*rest;
  }

  void startTimer() {
    _timer = std::make_unique<MireloTimer>(guarded([this](Timer&) { tick(); }));
  }

  // The count stops at 0, which stands for the end of its time until that end is acted on: a
  // time-up that cannot be raised yet is raised on a later tick.
  void tick() {
    if (!mounted()) return;
    std::int64_t* count = currentCount();
    if (!count) return;
    auto& clock = *view().frame.clock;
    if (*count > 0) setState([&clock, count] {
        --*count;
        ++clock.spent;
      });
    if (*count != 0) return;
    if (isTestRestricted && !inRestOfTest(count)) {
      // The clock's section changes when the question-number listener hears of the move, which may
      // be after the next tick; this mark stops a second jump out of the same section.
      if (clock.sectionLeft == clock.currentSectionId) return;
      auto at = std::find(testSectionsId.begin(), testSectionsId.end(), clock.currentSectionId);
      // On to the first question of the next section that has questions.
      std::int64_t next = 0;
      // First question numbers of 1, 0 and 31 lead from the first section straight to question 31;
      // when only zeros follow, `next` stays 0 and the test's time is up.
      for (auto i = static_cast<std::size_t>(at - testSectionsId.begin()) + 1; next == 0 && i < sectionsQuestionCount.size(); ++i)
        next = sectionsQuestionCount[i];
      if (next == 0) {
        openTimeUp();
        return;
      }
      clock.sectionLeft = clock.currentSectionId;
      goToQuestion(context(), *view().frame.pageController, next);
      return;
    }
    // Without the restriction, a section at 0 does not end the test while another has time: counts
    // of 0 and 600 raise nothing. The rest of the test running out does end it.
    if (inRestOfTest(count) ||
        std::none_of(clock.timeInSeconds.begin(), clock.timeInSeconds.end(), [](std::int64_t c) { return c > 0; }))
      openTimeUp();
  }

  void openTimeUp() {
    auto& clock = *view().frame.clock;
    // A submission under way ends the attempt itself; should it fail, the next tick raises this.
    if (clock.timeUpRaised || (view().frame.ending && view().frame.ending->submitting)) return;
    // Set before the dialog opens and not reset here, so later ticks at 0 do not open a second
    // one.
    clock.timeUpRaised = true;
    showConfirmSubmission(context(), {.isTimeUp = true,
                                      .partialMarking = view().partialMarking,
                                      .questionsUrl = view().questionsUrl,
                                      .questionsUrl2 = view().questionsUrl2,
                                      .subjectId = view().subjectId,
                                      .testSeriesId = view().answerPaper.testSeriesId,
                                      .testTitleData = view().testTitleData,
                                      .ending = view().frame.ending});
  }

  void togglePause() {
    if (_timer->isActive())
      _timer->pause();
    else
      _timer->resume();
    // Read back from the timer instead of flipped, so the icon follows what the timer really does.
    setState([this] { timerRunning = _timer->isActive(); });
  }

  bool isTestRestricted = false;
  // Holds the number of the first question of each section, not a count; 0 when the section has
  // none.
  std::vector<std::int64_t> sectionsQuestionCount;
  std::vector<std::string> testSectionsId;
  // In minutes, so it is multiplied by 60 wherever it meets the counts, which are in seconds.
  std::int64_t totalTime = 0;
  std::unique_ptr<MireloTimer> _timer;
  bool translationOn = false;
  bool timerRunning = true;
};

class StopwatchWidgetState final : public State<StopwatchWidget> {
 public:
  void initState() override {
    // Read once, so showing another question needs a new state to start from that question's time.
    seconds = view().question.timeConsumed;
    timer = Timer::periodic(std::chrono::seconds(1), guarded([this](Timer&) {
      if (!mounted()) return;
      setState([this] { ++seconds; });
      // Sends the full time so far, not the one second added: a question stored at 75 is reported
      // as 76 after the first tick.
      context().read<TestPaperBloc>().add(UpdateTimeConsumedEvent{view().question.questionNumber, seconds, view().answerPaper});
    }));
  }
  void dispose() override { timer.cancel(); }

  ViewRef build(BuildContext&) override {
    return Row({.mainAxisSize = MainAxisSize::min,
                .children = {Icon(IconData{0, "MaterialIcons", "timer"}, {.size = 18}), SizedBox({.width = 4}),
                             Text(secondsToTimeConsumed(seconds), {.style = TextStyle{.fontSize = 14}})}});
  }

 private:
  std::int64_t seconds = 0;
  Timer timer;
};

}  // namespace

std::unique_ptr<StateBase> TimerSectionWidget::createState() const { return std::make_unique<TimerSectionWidgetState>(); }
std::unique_ptr<StateBase> StopwatchWidget::createState() const { return std::make_unique<StopwatchWidgetState>(); }

}  // namespace app
