#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// One edition's single onboarding page: its picture over the top 60 %, and a white panel with
// the title, the subtitle and "Get Started" (to the common opening).
class TrevolaskoLoginOnboarding final : public engine::StatelessView {
 public:
  static constexpr double maxButtonWidth = 500;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
