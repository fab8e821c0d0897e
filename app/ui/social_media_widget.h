#pragma once

#include "app/models/home/social_link_type.h"
#include "engine/views/stateless_view.h"

namespace app {

struct SocialMediaWidgetOptions {
  // The dashboard's row: shown once the dashboard bloc says `ShowSocialMedia`, then kept.
  bool fromDashboard = false;
  // No divider above the links.
  bool withoutDivider = false;
};

// The institute's social links as stored by the last load: "Follow us" over a row of icons in
// stored order, each opened by its kind. Nothing in review mode or while there are none.
class SocialMediaWidget final : public engine::StatelessView, public SocialMediaWidgetOptions {
 public:
  static constexpr double blockHeight = 90;
  static constexpr double iconSize = 40;

  explicit SocialMediaWidget(SocialMediaWidgetOptions options = {}) : SocialMediaWidgetOptions(options) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The icon asset of a link kind ("assets/images/facebook.png" …).
const char* socialLinkIconAsset(SocialLinkType type);

}  // namespace app
