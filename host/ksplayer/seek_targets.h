#pragma once

#include <algorithm>

namespace host {

inline constexpr double kSeekButtonStep = 10;

// Ten seconds back, but never to 0 itself: the item restarts at 1 second.
inline double backwardSeekTarget(double current) {
  const double target = current - kSeekButtonStep;
  return target > 0 ? target : 1;
}

// Ten seconds on, stopping at the end. A duration of 0 means the length is not known (a live
// stream): there is no end to stop at.
inline double forwardSeekTarget(double current, double duration) {
  const double target = current + kSeekButtonStep;
  return duration > 0 ? std::min(target, duration) : target;
}

}  // namespace host
