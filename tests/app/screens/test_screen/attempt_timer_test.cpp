/*
 * Checks the countdown and the stopwatch of an attempt under a fake clock, from the bare
 * one-second timer and the time texts up to the whole attempt screen. The screen tests open a test
 * with a chosen time text, pump fake time and read back the clock, the ring and the bloc states.
 * Pump moves the time, while settle lets bloc events and stored writes through, so a section
 * change needs both before the screen is read. Many pumps stop one second, or one millisecond,
 * short of a boundary to pin down the exact tick.
 */
#include <gtest/gtest.h>

#include "app/helpers/mirelo_timer.h"
#include "app/screens/test_screen/question_page_view.h"
#include "devserver/faults.h"
#include "engine/core/fake_event_loop.h"
#include "tests/app/screens/test_screen/test_screen_fixture.h"

namespace app {
namespace {

using engine::find::text;
using testing::TestScreenFixture;
using namespace std::chrono_literals;

TEST(MireloTimerTest, TicksEverySecondPausesAndResumesAFullSecondLater) {
  engine::FakeEventLoop loop;
  int ticks = 0;
  MireloTimer timer([&](engine::Timer&) { ++ticks; });
  EXPECT_TRUE(timer.isActive());
  loop.advance(3s);
  EXPECT_EQ(ticks, 3);
  // The half second already run is dropped by the pause. After resume the next tick comes a full
  // 1000 ms later, not 500 ms, which the steps of 999 ms and 1 ms below tell apart.
  loop.advance(500ms);
  timer.pause();
  EXPECT_FALSE(timer.isActive());
  loop.advance(5s);
  EXPECT_EQ(ticks, 3);
  timer.resume();
  timer.resume();  // running: nothing more
  loop.advance(999ms);
  EXPECT_EQ(ticks, 3);
  loop.advance(1ms);
  EXPECT_EQ(ticks, 4);
  // Unlike pause, cancel is final: a later resume leaves the timer inactive and the count at 4.
  timer.cancel();
  timer.resume();
  EXPECT_FALSE(timer.isActive());
  loop.advance(3s);
  EXPECT_EQ(ticks, 4);
}

TEST(AttemptTimeTexts, TimeLeftHasHoursAndTheStopwatchOnlyMinutesAndSeconds) {
  const struct {
    std::int64_t seconds;
    // The stopwatch text drops whole hours instead of letting the minutes grow: 3661 seconds are
    // 01:01:01 left but 01:01 consumed, and 3600 wrap to 00:00.
    const char* left;
    const char* consumed;
  } cases[] = {{0, "00:00:00", "00:00"},      {59, "00:00:59", "00:59"},   {3599, "00:59:59", "59:59"},
               {3600, "01:00:00", "00:00"},   {3661, "01:01:01", "01:01"}, {36000, "10:00:00", "00:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(secondsToTimeLeft(c.seconds), c.left) << c.seconds;
    EXPECT_EQ(secondsToTimeConsumed(c.seconds), c.consumed) << c.seconds;
  }
  // Both + and a comma separate parts. The empty part in 30++40 is kept, so 40 stays the third
  // part and does not slide into second place.
  const struct {
    const char* time;
    std::vector<std::string> parts;
  } splits[] = {{"60", {"60"}}, {"30+40", {"30", "40"}}, {"30,40", {"30", "40"}}, {"30++40", {"30", "", "40"}}};
  for (const auto& s : splits) EXPECT_EQ(splitTimeParts(s.time), s.parts) << s.time;
}

class AttemptTimerTest : public TestScreenFixture {
 protected:
  // A time-up submission waits at its upload, so its dialog stays to be counted.
  void SetUp() override {
    TestScreenFixture::SetUp();
    server.faults().set(kPresign, devserver::Fault{.kind = devserver::FaultKind::Slow});
  }
  static constexpr const char* kPresign = "/api//post/generateTencentPresignedUrl";
  // The share shown by the ring, from 0 to 1. An indicator without a value gives -1, which matches
  // no expected share, and the reference cast throws if the key sits on another kind of view.
  double ring() {
    const auto& indicator = dynamic_cast<const engine::CircularProgressIndicator&>(
        tester->element(engine::find::byKey(engine::ValueKey<std::string>("timer-ring"))).view());
    return indicator.value.value_or(-1);
  }
  // Counted instead of only looked for, so that a second dialog on top of the first would be
  // noticed.
  std::size_t timeUps() { return tester->count(text("Time Out!\nSubmitting your test...")); }
  // The pointer is only compared: the same address before and after a tick means the bar kept its
  // view.
  const engine::View* barView() { return &tester->element(engine::find::byType<TimerSectionWidget>()).view(); }
};

TEST_F(AttemptTimerTest, OneCountRaisesTimeUpOnceAndTheTicksDoNotRebuildTheBody) {
  auto test = sampleTest();
  // The time text is in minutes: 60 gives 3600 seconds, used up below as 1 + 3598 + 1.
  test.time = value("60");
  openAndWait(test);
  EXPECT_EQ(timeLeft(), "01:00:00");
  EXPECT_DOUBLE_EQ(ring(), 1.0);
  const auto* bar = barView();
  tester->pump(1s);
  EXPECT_EQ(timeLeft(), "00:59:59");
  EXPECT_EQ(barView(), bar) << "the body is not rebuilt for the time updates";
  tester->pump(3598s);
  EXPECT_EQ(timeLeft(), "00:00:01");
  EXPECT_EQ(timeUps(), 0u);
  tester->pump(1s);
  EXPECT_EQ(timeUps(), 1u);
  tester->pump(10s);
  EXPECT_EQ(timeUps(), 1u) << "time-up is raised once";
}

TEST_F(AttemptTimerTest, EachSectionCountsItsOwnTimeAndMovesToTheNext) {
  auto test = sampleTest();
  test.time = value("30+40");
  openAndWait(test);
  EXPECT_EQ(timeLeft(), "00:30:00");
  // The ring is measured against the whole test, not the section: 30 of 70 minutes is 1800/4200,
  // about 0.43, even though the section has just begun.
  EXPECT_NEAR(ring(), 1800.0 / 4200.0, 1e-9);
  tester->pump(1800s);
  settle();
  EXPECT_EQ(questionShown(), "Question: 4/5") << "on to the first question of the next section";
  EXPECT_EQ(timeUps(), 0u);
  tester->pump(1s);
  EXPECT_EQ(timeLeft(), "00:39:59");
  // With the second before it this makes 2400 seconds, the whole 40 minutes. Only the end of the
  // last section raises the time-up.
  tester->pump(2399s);
  EXPECT_EQ(timeUps(), 1u);
}

TEST_F(AttemptTimerTest, TheTimeLeftBelongsToTheAttemptAndOutlivesItsBar) {
  auto test = sampleTest();
  test.time = value("1");
  openAndWait(test);
  tester->pump(5s);
  EXPECT_EQ(timeLeft(), "00:00:55");
  // A submission begins: the bar hands the time left to the paper and waits; when the
  // submission fails the count goes on from there.
  bloc<TestPaperBloc>().add(UpdateTestsubmissionEvent{true});
  settle();
  const auto* loaded = std::get_if<TestPaperLoaded>(&bloc<TestPaperBloc>().state());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->answerPaper.timeRemaining, 55);
  tester->pump(10s);
  EXPECT_EQ(timeLeft(), "00:00:55");
  // A copy, because loaded points into the bloc's state, which the events below can replace.
  const auto paper = loaded->answerPaper;
  // The attempt comes back as a failed submission leaves it.
  auto failSubmission = [&] {
    bloc<TestPaperBloc>().add(UpdateTestsubmissionEvent{false});
    bloc<TestPaperBloc>().add(UpdateTotalTimeRemainingEvent{paper.timeRemaining, paper});
    settle();
  };
  failSubmission();
  EXPECT_EQ(timeLeft(), "00:00:55");
  tester->pump(1s);
  EXPECT_EQ(timeLeft(), "00:00:54");
  // The 55 seconds handed to the paper are now spent as 1 + 54, so the time-up comes exactly here.
  tester->pump(54s);
  EXPECT_EQ(timeUps(), 1u);
  tester->pump(5s);
  EXPECT_EQ(timeLeft(), "00:00:00") << "the time left never goes below 0";
  EXPECT_EQ(timeUps(), 1u) << "time-up is raised once";
}

TEST_F(AttemptTimerTest, ASectionBeyondTheTimePartsHasWhatIsLeftOfTheTestsTime) {
  // Three sections of one question each, two time parts: the third has no time of its own.
  std::vector<models::TestAnswerSection> sections;
  for (int i = 1; i <= 3; ++i) {
    models::TestAnswerSection section;
    section.sectionId = "S" + std::to_string(i), section.sectionTitle = "Part " + std::to_string(i);
    // The prefix keeps the rows of the sections apart: s1q1, s2q1 and s3q1.
    section.questions = TestHelper().getQuestionDetailsList(generatedRows("s" + std::to_string(i) + "q", section.sectionId, 1), i);
    sections.push_back(section);
  }
  ASSERT_NO_FATAL_FAILURE(openGenerated(sections, "1+1"));
  tester->pump(60s);
  settle();
  EXPECT_EQ(questionShown(), "Question: 2/3");
  tester->pump(1s);
  EXPECT_EQ(timeLeft(), "00:00:59");
  tester->pump(59s);
  settle();
  EXPECT_EQ(questionShown(), "Question: 3/3");
  // The parts 1+1 make 120 seconds, and two sections have used 60 each. The third is left with 0,
  // so it ends within this second.
  tester->pump(1s);
  settle();
  EXPECT_EQ(timeLeft(), "00:00:00") << "the test's whole time is used up";
  const auto* ended = std::get_if<EndTestAttemptLoaded>(&bloc<EndTestAttemptBloc>().state());
  ASSERT_TRUE(ended) << "so the third section ends the test instead of never ending";
  EXPECT_EQ(ended->testAttempt.timeRemaining, "0");
}

TEST_F(AttemptTimerTest, TheRingPausesTheCountAndResumesItAFullSecondLater) {
  openAndWait(sampleTest());  // pause allowed
  tester->pump(2s);
  EXPECT_EQ(timeLeft(), "00:09:58");
  // These 400 ms are lost to the pause, so the first tick after resuming needs a full second
  // again.
  tester->pump(400ms);
  press(engine::find::byKey(engine::ValueKey<std::string>("timer-ring")));
  EXPECT_TRUE(tester->exists(engine::find::byPredicate("play symbol", [](const engine::Element& e) {
    auto* icon = dynamic_cast<const engine::Icon*>(&e.view());
    return icon && icon->icon.name == "play_arrow";
  })));
  tester->pump(30s);
  EXPECT_EQ(timeLeft(), "00:09:58");
  press(engine::find::byKey(engine::ValueKey<std::string>("timer-ring")));
  tester->pump(999ms);
  EXPECT_EQ(timeLeft(), "00:09:58");
  tester->pump(1ms);
  EXPECT_EQ(timeLeft(), "00:09:57");
}

TEST_F(AttemptTimerTest, WithoutPauseTheRingIgnoresTaps) {
  auto test = sampleTest();
  test.showPause = value("0");
  openAndWait(test);
  const auto ring = engine::find::byKey(engine::ValueKey<std::string>("timer-ring"));
  // Checks that no tap handler is built inside the ring at all; the count below still runs.
  EXPECT_FALSE(tester->exists(descendantOf(engine::find::byType<engine::GestureDetector>(), ring))) << "nothing to tap";
  tester->pump(1s);
  EXPECT_EQ(timeLeft(), "00:09:59");
}

TEST_F(AttemptTimerTest, TheStopwatchCountsTheShownQuestionIntoThePaper) {
  openAndWait(sampleTest());
  tester->pump(3s);
  settle();
  EXPECT_TRUE(tester->exists(text("00:03")));
  press(text("Save & Next"));
  tester->pump(2s);
  settle();
  // A reference into the bloc's state, so it is taken after the last settle, when no further event
  // can replace the state beneath it.
  const auto& paper = std::get<TestPaperLoaded>(bloc<TestPaperBloc>().state()).answerPaper;
  EXPECT_EQ(paper.testSections[0].questions[0].timeConsumed, 3);
  EXPECT_EQ(paper.testSections[0].questions[1].timeConsumed, 2) << "only the shown page counts";
}

}  // namespace
}  // namespace app
