/*
 * Passes a plug-in's view factory to the shared registry and logs the outcome, refusals included,
 * under the registrar's key before returning it.
 */
#include "engine/qt/plugin_registrar.h"

#include "engine/codec/platform_view_registry.h"

namespace engine {

bool PluginRegistrar::registerViewFactory(const std::string& viewType, std::unique_ptr<PlatformViewFactory> factory) {
  const bool accepted = views_.registerViewFactory(viewType, std::move(factory));
  using Kind = RegistrationEvent::Kind;
  log_.add({accepted ? Kind::viewFactoryRegistered : Kind::viewFactoryRefused, key_, viewType});
  return accepted;
}

}  // namespace engine
