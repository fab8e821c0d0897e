/*
 * The single event, without data, that asks for the dashboard's courses.
 */
#pragma once

#include <variant>

namespace app {

struct GetRembroviDashboardEvent {
  bool operator==(const GetRembroviDashboardEvent&) const = default;
};

using RembroviDashboardEvent = std::variant<GetRembroviDashboardEvent>;

}  // namespace app
