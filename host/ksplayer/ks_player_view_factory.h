#pragma once

#include <memory>

#include "engine/codec/binary_messenger.h"
#include "engine/qt/plugin_registrar.h"
#include "engine/qt/qt_platform_view.h"

namespace host {

inline constexpr const char* kKSPLayerViewType = "KSPLayerView";

// Makes the native video views. For now a view is an empty black widget; the player and its
// control channel come with the video view itself.
class KSPLayerViewFactory final : public engine::PlatformViewFactory {
 public:
  // Who registered the factory: the player plug-in or the application at launch.
  enum class Origin { plugin, application };

  KSPLayerViewFactory(engine::BinaryMessenger& messenger, Origin origin) : messenger_(messenger), origin_(origin) {}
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

}  // namespace host
