#pragma once

#include <string>
#include <vector>

#include "engine/qt/plugin_registrar.h"

namespace engine {

// A plug-in whose code lives in a module of its own, so that its libraries load with its first
// use rather than at start. At registration stand-ins take its channels and view types; the
// first message on one of those channels, or the first view of one of those types, loads the
// module, registers the plug-in from it under the registrar's key and hands it what arrived.
struct LazyPlugin {
  const char* module;  // the file beside the program
  // Called with the registrar's key; answers the plug-in's registration, or null.
  const char* lookupSymbol;
  std::vector<std::string> channels;
  std::vector<std::string> viewTypes;
};

// What the module's lookup entry point returns for a key.
using PluginRegistration = void (*)(PluginRegistrar& registrar);
using PluginLookup = PluginRegistration (*)(const char* key);

void registerLazily(PluginRegistrar& registrar, const LazyPlugin& plugin);

}  // namespace engine
