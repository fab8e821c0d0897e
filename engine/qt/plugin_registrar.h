#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/binary_messenger.h"

namespace engine {

class PlatformViewRegistry;
class PlatformViewFactory;

// What happened during registration, in order (start-up order is part of the contract).
struct RegistrationEvent {
  enum class Kind { registrarRequested, viewFactoryRegistered, viewFactoryRefused };
  Kind kind;
  std::string registrarKey;
  std::string viewType;  // for factory events
  bool operator==(const RegistrationEvent&) const = default;
};

class RegistrationLog {
 public:
  void add(RegistrationEvent event) { events_.push_back(std::move(event)); }
  const std::vector<RegistrationEvent>& events() const { return events_; }

 private:
  std::vector<RegistrationEvent> events_;
};

// One plug-in's view of the engine: the host's end of the channels and the platform-view
// registry, under the plug-in's own key.
class PluginRegistrar {
 public:
  PluginRegistrar(std::string key, BinaryMessenger& messenger, PlatformViewRegistry& views, RegistrationLog& log)
      : key_(std::move(key)), messenger_(messenger), views_(views), log_(log) {}

  const std::string& key() const { return key_; }
  BinaryMessenger& messenger() const { return messenger_; }
  // False when the view type already has a factory (the first one stays).
  bool registerViewFactory(const std::string& viewType, std::unique_ptr<PlatformViewFactory> factory);
  // Keeps a plug-in's state as long as the registrar (the window's engine) lives; it goes before
  // the channels and the loop.
  void addPlugin(std::shared_ptr<void> plugin) { plugins_.push_back(std::move(plugin)); }

 private:
  std::string key_;
  BinaryMessenger& messenger_;
  PlatformViewRegistry& views_;
  RegistrationLog& log_;
  std::vector<std::shared_ptr<void>> plugins_;
};

// Hands out registrars by key (the engine's view controller is one).
class PluginRegistry {
 public:
  virtual ~PluginRegistry() = default;
  virtual PluginRegistrar& registrarForPlugin(const std::string& key) = 0;
};

}  // namespace engine
