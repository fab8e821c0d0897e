/*
 * Shows that timers and animations move only when a pump is given a duration. Countdown starts a
 * periodic timer in initState, and each tick goes through setState so that the text is rebuilt.
 * The tests set pumps without time against pumps with it, down to the millisecond.
 */
#include <gtest/gtest.h>

#include "engine/core/timer.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

// A countdown that ticks once a second, as the test and payment screens do.
class Countdown : public StatefulView {
 public:
  explicit Countdown(int seconds) : seconds(seconds) {}
  int seconds;
  std::unique_ptr<StateBase> createState() const override;
};

class CountdownState : public State<Countdown> {
 public:
  void initState() override {
    left_ = view().seconds;
    timer_ = Timer::periodic(std::chrono::seconds(1), guarded([this](Timer& timer) {
      setState([&] { --left_; });
      // The timer stops itself at zero, so no later tick takes the count below it.
      if (left_ == 0) timer.cancel();
    }));
  }
  ViewRef build(BuildContext&) override { return Text(left_ > 0 ? std::to_string(left_) + " s left" : "Time is up"); }

 private:
  int left_ = 0;
  Timer timer_;
};

std::unique_ptr<StateBase> Countdown::createState() const { return std::make_unique<CountdownState>(); }

TEST(TimerViewTest, ATimerDrivenViewAdvancesOnlyWithTheFakeClock) {
  ViewTester tester;
  tester.pumpView(Countdown(3));
  tester.pump();
  tester.pump();
  // Running the loop until idle does not fire the timer either, as no time has passed for it.
  tester.loop().runUntilIdle();
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"3 s left"})) << "frames alone do not move time";

  // 999 ms and then 1 ms place the tick at exactly one second.
  tester.pump(std::chrono::milliseconds(999));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"3 s left"}));
  tester.pump(std::chrono::milliseconds(1));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"2 s left"}));
  // Five seconds cover the two ticks left, and the text then stays as it is.
  tester.pump(std::chrono::seconds(5));
  EXPECT_EQ(tester.visibleTexts(), (std::vector<std::string>{"Time is up"}));
}

TEST(TimerViewTest, AnimationsRunOnTheFakeClock) {
  ViewTester tester;
  tester.pumpView(Text("x"));
  AnimationController controller(tester.owner(), {.duration = std::chrono::milliseconds(200)});
  bool done = false;
  controller.forward().then([&] { done = true; });
  tester.pump(std::chrono::milliseconds(50));
  // 50 of 200 ms is 0.25, as value() is linear; valueOn() bends that same value through a curve.
  EXPECT_NEAR(controller.value(), 0.25, 1e-9);
  EXPECT_NEAR(controller.valueOn(Curves::easeInOut), Curves::easeInOut.transform(0.25), 1e-9);
  EXPECT_LT(Curves::easeIn.transform(0.25), 0.25);
  tester.pumpAndSettle();
  EXPECT_TRUE(done);
  EXPECT_EQ(controller.status(), AnimationStatus::completed);
}

}  // namespace
