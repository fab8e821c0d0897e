#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The institute's featured videos from the app-wide FeaturedClassesBloc, reloaded at each build
// of the page.
class FeaturedClasses final : public engine::StatefulView {
 public:
  explicit FeaturedClasses(std::string title) : title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string title;
};

}  // namespace app
