#pragma once

#include <functional>

#include "app/models/config/test_pass_remote_config.h"
#include "engine/views/stateless_view.h"

namespace app {

// The test-pass offer shown before a purchase: its picture, "Skip" and "Add" ("Continue" alone
// when the pass is part of every purchase). Each button closes the sheet, then runs its action.
class TestpassPaymentDialog final : public engine::StatelessView {
 public:
  TestpassPaymentDialog(TestPassRemoteConfig section, std::function<void()> onSkip, std::function<void()> onAdd)
      : section(std::move(section)), onSkip(std::move(onSkip)), onAdd(std::move(onAdd)) {}
  TestPassRemoteConfig section;
  std::function<void()> onSkip, onAdd;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
