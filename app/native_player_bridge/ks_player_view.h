#pragma once

#include <functional>

#include "app/native_player_bridge/ks_player_config.h"
#include "engine/views/stateless_view.h"

namespace app {

struct KsPlayerViewOptions {
  KsPlayerConfig config;
  // Given the platform view's id once the engine has made the native view.
  std::function<void(int viewId)> onViewCreated{};
};

// Places the host's native video view ("KSPLayerView") where its parent puts it; the native
// view reads its parameters once, when it is made.
class KsPlayerView final : public engine::StatelessView, public KsPlayerViewOptions {
 public:
  explicit KsPlayerView(KsPlayerViewOptions options) : KsPlayerViewOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
