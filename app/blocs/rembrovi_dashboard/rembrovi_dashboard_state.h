/*
 * States of the course dashboard load: Initial, then Loading, then Loaded up to twice (stored
 * copy, then fetched list), or Error with its text. Two Loaded states compare equal when their
 * lists do.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "engine/core/large_list.h"

namespace app {

struct RembroviDashboardInitialState {
  bool operator==(const RembroviDashboardInitialState&) const = default;
};
struct RembroviDashboardLoadingState {
  bool operator==(const RembroviDashboardLoadingState&) const = default;
};
// Not always the last state of a load: an Error can still follow when the fetch fails.
struct RembroviDashboardLoadedState {
  engine::LargeList<models::AllCourseData> courses;  // in the order of kinds
  bool operator==(const RembroviDashboardLoadedState&) const = default;
};
struct RembroviDashboardErrorState {
  std::string message;
  bool operator==(const RembroviDashboardErrorState&) const = default;
};

using RembroviDashboardState = std::variant<RembroviDashboardInitialState, RembroviDashboardLoadingState,
                                            RembroviDashboardLoadedState, RembroviDashboardErrorState>;

}  // namespace app
