#include "engine/qt/lazy_plugin.h"

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/codec/platform_view_registry.h"
#include "engine/qt/module_loader.h"

namespace engine {

namespace {

// The window's messenger as the loaded plug-in sees it: everything passes through, and the
// handlers it installs on the stand-ins' channels are kept, so the message that loaded it can
// be handed to the handler that now answers it.
class RecordingMessenger final : public BinaryMessenger {
 public:
  explicit RecordingMessenger(BinaryMessenger& window) : window_(window) {}

  Future<Bytes> send(std::string channel, Bytes message) override {
    return window_.send(std::move(channel), std::move(message));
  }
  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
    if (handler)
      installed_[channel] = handler;
    else
      installed_.erase(channel);
    window_.setMessageHandler(channel, std::move(handler));
  }
  BinaryMessageHandler installed(const std::string& channel) const {
    auto found = installed_.find(channel);
    return found == installed_.end() ? BinaryMessageHandler() : found->second;
  }
 private:
  BinaryMessenger& window_;
  std::map<std::string, BinaryMessageHandler> installed_;
};

// The plug-in behind the stand-ins, made on first use; it lives as long as the registrar.
class Deferred {
 public:
  Deferred(PluginRegistrar& registrar, const LazyPlugin& plugin)
      : key_(registrar.key()), module_(plugin.module), lookupSymbol_(plugin.lookupSymbol), messenger_(registrar.messenger()) {}

  // Throws when the module or the plug-in's registration cannot be had.
  PlatformViewFactory& factory(const std::string& viewType) {
    load();
    PlatformViewFactory* factory = views_.find(viewType);
    if (!factory) throw PlatformViewError("the module " + module_ + " has no view " + viewType + " for " + key_);
    return *factory;
  }

  void deliver(const std::string& channel, Bytes message, const BinaryReply& reply) {
    try {
      load();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Brightfen: %s\n", e.what());
      return reply({});
    }
    if (BinaryMessageHandler handler = messenger_.installed(channel)) return handler(std::move(message), reply);
    reply({});
  }

 private:
  void load() {
    if (inner_) return;
    auto lookup = reinterpret_cast<PluginLookup>(moduleEntryPoint(module_.c_str(), lookupSymbol_.c_str()));
    PluginRegistration registration = lookup(key_.c_str());
    if (!registration) throw std::runtime_error("the module " + module_ + " has no plug-in " + key_);
    inner_ = std::make_unique<PluginRegistrar>(key_, messenger_, views_, log_);
    registration(*inner_);
  }

  std::string key_, module_, lookupSymbol_;
  RecordingMessenger messenger_;
  PlatformViewRegistry views_;
  RegistrationLog log_;
  // Last: the plug-in goes before the views and the messenger it was given.
  std::unique_ptr<PluginRegistrar> inner_;
};

class StandInFactory final : public PlatformViewFactory {
 public:
  StandInFactory(std::weak_ptr<Deferred> deferred, std::string viewType)
      : deferred_(std::move(deferred)), viewType_(std::move(viewType)) {}

  const MessageCodec& createArgsCodec() const override { return real().createArgsCodec(); }
  std::unique_ptr<NativePlatformView> create(std::int64_t viewId, const EncodableValue& args) override {
    return real().create(viewId, args);
  }

 private:
  PlatformViewFactory& real() const {
    auto deferred = deferred_.lock();
    if (!deferred) throw PlatformViewError("the plug-in for " + viewType_ + " has gone");
    return deferred->factory(viewType_);
  }

  // Weakly: the plug-in lives as long as its registrar, not as long as the window's views.
  std::weak_ptr<Deferred> deferred_;
  std::string viewType_;
};

}  // namespace

void registerLazily(PluginRegistrar& registrar, const LazyPlugin& plugin) {
  auto deferred = std::make_shared<Deferred>(registrar, plugin);
  for (const std::string& channel : plugin.channels) {
    // Weakly: once loaded, the plug-in's own handler replaces this one.
    std::weak_ptr<Deferred> weak = deferred;
    registrar.messenger().setMessageHandler(channel, [weak, channel](Bytes message, BinaryReply reply) {
      if (auto alive = weak.lock()) return alive->deliver(channel, std::move(message), reply);
      reply({});
    });
  }
  for (const std::string& viewType : plugin.viewTypes)
    registrar.registerViewFactory(viewType, std::make_unique<StandInFactory>(deferred, viewType));
  registrar.addPlugin(std::move(deferred));
}

}  // namespace engine
