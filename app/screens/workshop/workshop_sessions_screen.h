#pragma once

#include <functional>
#include <string>

#include "app/models/live/workshop.h"
#include "engine/views/stateless_view.h"

namespace app {

// The sessions of the workshop on screen; the app-wide bloc's states of another workshop show
// as loading, so "Join Session" never opens another workshop's meeting.
class WorkshopSessionsScreen final : public engine::StatelessView {
 public:
  WorkshopSessionsScreen(std::string workshopId, double bottomPadding) : workshopId(std::move(workshopId)), bottomPadding(bottomPadding) {}
  std::string workshopId;
  double bottomPadding;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One session: title and status, date, times and "Join Session" (half opacity until it opens).
class WorkshopSessionCard final : public engine::StatelessView {
 public:
  WorkshopSessionCard(std::function<void(const models::WorkShopSession&)> onJoin, models::WorkShopSession session)
      : onJoin(std::move(onJoin)), session(std::move(session)) {}
  std::function<void(const models::WorkShopSession&)> onJoin;
  models::WorkShopSession session;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
