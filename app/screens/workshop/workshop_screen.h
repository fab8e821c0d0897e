#pragma once

#include <functional>
#include <string>

#include "app/models/live/workshop.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The institute's workshops; every opening fetches the list again.
class WorkshopScreen final : public engine::StatefulView {
 public:
  explicit WorkshopScreen(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One workshop in the list: picture, title, price (unless bought), summary, date, times, "View".
class WorkshopCard final : public engine::StatelessView {
 public:
  WorkshopCard(std::function<void(const models::WorkShop&)> onView, models::WorkShop workshop)
      : onView(std::move(onView)), workshop(std::move(workshop)) {}
  std::function<void(const models::WorkShop&)> onView;
  models::WorkShop workshop;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
