/*
 * Hooks the native video view into the engine: both registrations use the same view type and
 * differ only in the origin that their factory hands to each view it makes.
 */
#include "host/ksplayer/ks_player_view_factory.h"

namespace host {

std::unique_ptr<engine::NativePlatformView> KSPLayerViewFactory::create(std::int64_t viewId, const engine::EncodableValue& args) {
  // The factory keeps the messenger by reference, so the messenger must outlive it.
  return std::make_unique<KSPLayerView>(viewId, args, messenger_, origin_);
}

void KsPlayerViewPlugin::registerWith(engine::PluginRegistrar& registrar) {
  registrar.registerViewFactory(kKSPLayerViewType,
                                std::make_unique<KSPLayerViewFactory>(registrar.messenger(), KSPLayerViewFactory::Origin::plugin));
}

void registerApplicationPlayerView(engine::PluginRegistrar& registrar) {
  registrar.registerViewFactory(kKSPLayerViewType, std::make_unique<KSPLayerViewFactory>(
                                                       registrar.messenger(), KSPLayerViewFactory::Origin::application));
}

}  // namespace host
