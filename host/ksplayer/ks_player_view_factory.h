#pragma once

#include <memory>

#include "engine/codec/binary_messenger.h"
#include "engine/qt/plugin_registrar.h"
#include "engine/qt/qt_platform_view.h"
#include "host/ksplayer/ks_player_view.h"
#include "host/ksplayer/ks_player_view_type.h"

namespace host {


// Makes one native video view per request of the engine; the creation parameters arrive in
// the standard message codec (the base class's argument codec). Every view gets the messenger.
class KSPLayerViewFactory final : public engine::PlatformViewFactory {
 public:
  using Origin = KSPlayerViewOrigin;

  KSPLayerViewFactory(engine::BinaryMessenger& messenger, Origin origin) : messenger_(messenger), origin_(origin) {}
  // The view identifier is not used.
  std::unique_ptr<engine::NativePlatformView> create(std::int64_t viewId, const engine::EncodableValue& args) override;
  Origin origin() const { return origin_; }
  engine::BinaryMessenger& messenger() const { return messenger_; }

 private:
  engine::BinaryMessenger& messenger_;
  Origin origin_;
};

// The player plug-in's registration: its factory under the same view type.
struct KsPlayerViewPlugin {
  static void registerWith(engine::PluginRegistrar& registrar);
};

// The application's own factory for the same view type (the plug-in's, registered first, stays).
void registerApplicationPlayerView(engine::PluginRegistrar& registrar);

}  // namespace host
