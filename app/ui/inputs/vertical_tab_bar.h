#pragma once

#include <memory>

#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"

namespace app {

// The three-tab switch of the assignment screens. It opens on "Download Assignment" whatever
// `selectedTab` holds, and writes the tapped tab's number into it.
class VerticalTabBar final : public engine::StatefulView {
 public:
  explicit VerticalTabBar(engine::ValueNotifier<int>& selectedTab) : selectedTab(&selectedTab) {}
  engine::ValueNotifier<int>* selectedTab;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
