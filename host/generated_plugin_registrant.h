#pragma once

#include <span>

#include "engine/qt/plugin_registrar.h"

namespace host {

// One platform plug-in: the key its registrar is asked under and its registration (none yet
// for the facilities still to come).
struct GeneratedPlugin {
  const char* key;
  void (*registerWith)(engine::PluginRegistrar& registrar);
};

// The plug-ins in registration order.
std::span<const GeneratedPlugin> generatedPlugins();

// Registers every plug-in, in order, each with the registrar under its own key.
void RegisterGeneratedPlugins(engine::PluginRegistry& registry);

}  // namespace host
