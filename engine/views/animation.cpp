/*
 * Moves values over time on frame ticks. A Ticker stays registered with the BuildOwner for its
 * whole life and, while active, turns each tick into the time since its start. AnimationController
 * turns that time into a linear value between 0 and 1, keeps a status and a future for the run,
 * and notifies its listeners. Curves shape the value only when it is read, so the stored one stays
 * linear.
 */
#include "engine/views/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/views/build_owner.h"

namespace engine {

namespace {

double bezier(double a, double b, double t) {
  // One coordinate of a cubic Bézier with end points 0 and 1.
  const double u = 1 - t;
  return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

}  // namespace

double Curve::transform(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  // With both control points on the diagonal, x and y agree, so the result is t.
  if (x1 == y1 && x2 == y2) return t;
  // Find the parameter whose x is t (bisection is plenty at animation precision).
  double lo = 0, hi = 1, mid = t;
  // Halving works because x rises with the parameter while x1 and x2 lie in 0 to 1. For easeIn, t
  // = 0.6575 settles on parameter 0.5, whose y is 0.5.
  for (int i = 0; i < 40; ++i) {
    mid = (lo + hi) / 2;
    if (bezier(x1, x2, mid) < t)
      lo = mid;
    else
      hi = mid;
  }
  return bezier(y1, y2, mid);
}

namespace Curves {
const Curve linear{"linear", 0, 0, 1, 1};
const Curve ease{"ease", 0.25, 0.1, 0.25, 1.0};
const Curve easeIn{"easeIn", 0.42, 0, 1, 1};
const Curve easeOut{"easeOut", 0, 0, 0.58, 1};
const Curve easeInOut{"easeInOut", 0.42, 0, 0.58, 1};
const Curve decelerate{"decelerate", 0, 0, 0.2, 1};
const Curve fastOutSlowIn{"fastOutSlowIn", 0.4, 0, 0.2, 1};
}  // namespace Curves

Ticker::Ticker(BuildOwner& owner, std::function<void(Duration)> onTick) : owner_(owner), onTick_(std::move(onTick)) {
  owner_.addTicker(*this);
}

Ticker::~Ticker() { owner_.removeTicker(*this); }

void Ticker::start() {
  startedAt_ = owner_.loop().now();
  active_ = true;
  owner_.tickerStarted();
}

void Ticker::tick(TimePoint now) {
  if (active_) onTick_(now - startedAt_);
}

AnimationController::AnimationController(BuildOwner& owner, Options options)
    : options_(options), ticker_(owner, [this](Duration elapsed) { onTick(elapsed); }), value_(options.value) {
  status_ = value_ >= 1 ? AnimationStatus::completed : AnimationStatus::dismissed;
}

AnimationController::AnimationController(BuildContext& context, Options options)
    : AnimationController(context.owner(), options) {}

Future<void> AnimationController::forward() {
  status_ = AnimationStatus::forward;
  return run(1, options_.duration);
}

Future<void> AnimationController::reverse() {
  status_ = AnimationStatus::reverse;
  return run(0, options_.reverseDuration.count() ? options_.reverseDuration : options_.duration);
}

Future<void> AnimationController::run(double target, Duration duration) {
  // Ends the previous run first, so its future completes before `done_` is replaced.
  stop();
  done_ = Completer<void>();
  auto future = done_.future();
  from_ = value_;
  target_ = target;
  // Scaled by the distance left: from 0.25 to 1, 300 ms become 225 ms. A zero length is finished
  // at once below, which also keeps onTick from dividing by zero.
  runDuration_ = Duration(static_cast<Duration::rep>(static_cast<double>(duration.count()) * std::abs(target - from_)));
  if (runDuration_.count() <= 0) {
    setValue(target);
    done_.complete();
  } else {
    ticker_.start();
  }
  return future;
}

void AnimationController::onTick(Duration elapsed) {
  // A late frame can overshoot, so t is capped at 1.
  const double t = std::min(1.0, static_cast<double>(elapsed.count()) / static_cast<double>(runDuration_.count()));
  value_ = from_ + (target_ - from_) * t;
  if (t >= 1) {
    ticker_.stop();
    status_ = target_ >= 1 ? AnimationStatus::completed : AnimationStatus::dismissed;
    done_.complete();
  }
  notifyListeners();
}

void AnimationController::setValue(double value) {
  ticker_.stop();
  value_ = std::clamp(value, 0.0, 1.0);
  // Between the ends, the last status is kept.
  status_ = value_ >= 1 ? AnimationStatus::completed : (value_ <= 0 ? AnimationStatus::dismissed : status_);
  notifyListeners();
}

void AnimationController::stop() {
  ticker_.stop();
  if (!done_.isCompleted()) done_.complete();
}

}  // namespace engine
