#pragma once

#include <chrono>

namespace engine {

// Monotonic time drives timers; wall time is what the student's calendar shows. Both come from
// the event loop so that tests can move them with the fake clock.
using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using Duration = std::chrono::nanoseconds;
using WallTime = std::chrono::system_clock::time_point;

using namespace std::chrono_literals;

}  // namespace engine
