/*
 * Carries the messages of an attempt's countdown: a started timer sends its ticks back to its own
 * bloc as UpdateTestTime, and the states report the seconds left, the end of the time or a stop.
 */
#pragma once

#include <cstdint>
#include <variant>

#include "app/blocs/omr_test/omr_test_event.h"

namespace app {

// With `resume` the countdown begins at the record's stored seconds, if there are any; otherwise
// at its minutes times 60.
struct StartTimer {
  engine::BuildContext* context = nullptr;
  bool resume = false;
  OmrTestRef test;
};
struct UpdateTestTime {
  bool resume = false;
  // Counted from the countdown's start, not from the last tick: 5400 starting seconds and 30
  // elapsed leave 5370.
  std::int64_t elapsed = 0;
  engine::BuildContext* context = nullptr;
  std::uint64_t run = 0;  // the countdown that ticked; a stopped one's late ticks are dropped
};
struct StopTimer {};

using OmrTestTimerEvent = std::variant<StartTimer, UpdateTestTime, StopTimer>;

struct OmrTestTimerInitial {
  bool operator==(const OmrTestTimerInitial&) const = default;
};
// `seconds` is at least 1, as anything lower is announced as TimeOver.
struct TimeUpdated {
  std::int64_t seconds = 0;
  bool operator==(const TimeUpdated&) const = default;
};
struct TimeOver {
  bool operator==(const TimeOver&) const = default;
};
struct TimeReset {
  bool operator==(const TimeReset&) const = default;
};

using OmrTestTimerState = std::variant<OmrTestTimerInitial, TimeUpdated, TimeOver, TimeReset>;

}  // namespace app
