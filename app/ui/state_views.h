#pragma once

#include <optional>
#include <string>

#include "engine/views/stateless_view.h"

namespace app {

struct NoDataOptions {
  // Not shown: this edition's empty-state switches are off, so every empty list reads the same.
  std::optional<std::string> message{};
};

// The empty-list view: the no-data picture and "No content available".
class NoData final : public engine::StatelessView, public NoDataOptions {
 public:
  explicit NoData(NoDataOptions options = {}) : NoDataOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A black activity indicator, centred.
class Loading final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The no-connection view: "Uh Oh!" on the light page colour.
class Offline final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The red "Live" badge, 10 below the item above it.
class LiveTag final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
