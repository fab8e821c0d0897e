#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/method_channel.h"

namespace host::media {

// The objects of one kind of media plug-in (players, recorders), made and disposed over the
// kind's channel: "create" answers {"playerId"}, "dispose" {"playerId"} destroys that one (its
// threads and device go with it). Each lives until it is disposed or the window's engine goes.
template <class Hosted>
class HostedPlugin {
 public:
  using Make = std::function<std::shared_ptr<Hosted>(std::int64_t id)>;

  HostedPlugin(const std::string& kind, engine::BinaryMessenger& messenger, Make make)
      : channel_(kind, messenger), make_(std::move(make)) {
    channel_.setMethodCallHandler([self = std::weak_ptr<HostedPlugin*>(self_)](const engine::MethodCall& call,
                                                                               engine::MethodResult result) {
      auto plugin = self.lock();
      if (!plugin) return result.notImplemented();
      (*plugin)->handle(call, result);
    });
  }
  ~HostedPlugin() {
    self_.reset();
    channel_.setMethodCallHandler({});
    hosted_.clear();
  }
  HostedPlugin(const HostedPlugin&) = delete;
  HostedPlugin& operator=(const HostedPlugin&) = delete;

  std::shared_ptr<Hosted> find(std::int64_t id) const {
    auto found = hosted_.find(id);
    return found == hosted_.end() ? nullptr : found->second;
  }
  std::size_t count() const { return hosted_.size(); }

 private:
  void handle(const engine::MethodCall& call, const engine::MethodResult& result) {
    if (call.method == "create") {
      const std::int64_t id = nextId_++;
      hosted_.emplace(id, make_(id));
      return result.success(engine::EncodableMap{{"playerId", id}});
    }
    if (call.method == "dispose") {
      const engine::EncodableValue* id = call.arguments.find("playerId");
      if (!id || !id->asInt()) return result.error("INVALID_ARGS", "dispose needs a playerId");
      hosted_.erase(*id->asInt());
      return result.success();
    }
    result.notImplemented();
  }

  engine::MethodChannel channel_;
  Make make_;
  std::map<std::int64_t, std::shared_ptr<Hosted>> hosted_;
  std::int64_t nextId_ = 1;
  std::shared_ptr<HostedPlugin*> self_ = std::make_shared<HostedPlugin*>(this);
};

}  // namespace host::media
