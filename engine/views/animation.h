#pragma once

#include <functional>
#include <string>

#include "engine/core/future.h"
#include "engine/views/change_notifier.h"

namespace engine {

class BuildOwner;
class BuildContext;

// An easing curve: a cubic Bézier through (0,0) and (1,1), or linear. Named so that a backend
// can map it to its own easing.
struct Curve {
  std::string name;
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;

  double transform(double t) const;
  bool operator==(const Curve&) const = default;
};

namespace Curves {
extern const Curve linear;
extern const Curve ease;
extern const Curve easeIn;
extern const Curve easeOut;
extern const Curve easeInOut;
extern const Curve decelerate;
extern const Curve fastOutSlowIn;
}  // namespace Curves

// Calls back once a frame, with the time since it started, while it is active. Frames and their
// times come from the owner's loop, so a fake clock moves animations only when a test says so.
class Ticker {
 public:
  Ticker(BuildOwner& owner, std::function<void(Duration)> onTick);
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  void start();
  void stop() { active_ = false; }
  bool isActive() const { return active_; }
  void tick(TimePoint now);

 private:
  BuildOwner& owner_;
  std::function<void(Duration)> onTick_;
  TimePoint startedAt_{};
  bool active_ = false;
};

enum class AnimationStatus { dismissed, forward, reverse, completed };

// A value running from 0 to 1 (forward) or back (reverse) over `duration`, on frame ticks.
class AnimationController : public ChangeNotifier {
 public:
  struct Options {
    Duration duration = std::chrono::milliseconds(300);
    Duration reverseDuration{};  // zero: same as duration
    double value = 0;
  };
  AnimationController(BuildOwner& owner, Options options);
  AnimationController(BuildContext& context, Options options);

  double value() const { return value_; }
  // The value through `curve`.
  double valueOn(const Curve& curve) const { return curve.transform(value_); }
  AnimationStatus status() const { return status_; }
  bool isAnimating() const { return ticker_.isActive(); }
  Duration duration() const { return options_.duration; }

  // Completes when the run ends (or is stopped or replaced by another run).
  Future<void> forward();
  Future<void> reverse();
  void setValue(double value);
  void stop();

 private:
  Future<void> run(double target, Duration duration);
  void onTick(Duration elapsed);

  Options options_;
  Ticker ticker_;
  double value_ = 0;
  double from_ = 0;
  double target_ = 0;
  Duration runDuration_{};
  AnimationStatus status_ = AnimationStatus::dismissed;
  Completer<void> done_;
};

}  // namespace engine
