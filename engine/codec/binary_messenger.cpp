#include "engine/codec/binary_messenger.h"

#include <unordered_map>

namespace engine {

namespace {

using Handlers = std::unordered_map<std::string, BinaryMessageHandler>;

}  // namespace

// Each end owns its handler table; the other end reaches it weakly, so a message still on the
// loop when an end goes is abandoned rather than delivered to freed handlers.
class MessengerPair::End final : public BinaryMessenger {
 public:
  void connect(const End& peer) { peer_ = peer.handlers_; }

  Future<Bytes> send(std::string channel, Bytes message) override {
    Completer<Bytes> reply;
    auto future = reply.future();
    EventLoop::current().post([peer = peer_, channel = std::move(channel), message = std::move(message),
                               reply]() mutable {
      auto handlers = peer.lock();
      if (!handlers) return;
      auto found = handlers->find(channel);
      if (found == handlers->end()) {
        reply.completeError(MissingPluginException("No handler for messages on channel " + channel));
        return;
      }
      // A copy, so that a handler replacing itself while it runs stays alive until it returns.
      auto handler = found->second;
      try {
        handler(std::move(message), [reply](Bytes answer) { reply.complete(std::move(answer)); });
      } catch (...) {
        // The sender learns of it; an answer already given stands.
        reply.completeError(std::current_exception());
      }
    });
    return future;
  }

  void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
    if (handler)
      (*handlers_)[channel] = std::move(handler);
    else
      handlers_->erase(channel);
  }

 private:
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
  std::weak_ptr<Handlers> peer_;
};

MessengerPair::MessengerPair() : app_(std::make_unique<End>()), host_(std::make_unique<End>()) {
  app_->connect(*host_);
  host_->connect(*app_);
}

MessengerPair::~MessengerPair() = default;

BinaryMessenger& MessengerPair::app() { return *app_; }
BinaryMessenger& MessengerPair::host() { return *host_; }

}  // namespace engine
