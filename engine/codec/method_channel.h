#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/encodable_value.h"
#include "engine/codec/standard_method_codec.h"
#include "engine/core/future.h"

namespace engine {

// How a method-call handler answers. Copies share one answer, so a handler may keep a copy and
// answer later (a seek answers when it completes); the first answer counts and later ones are
// ignored. Keeping it without ever answering leaves the caller waiting; dropping every copy
// unanswered abandons the caller's future.
class MethodResult {
 public:
  explicit MethodResult(BinaryReply reply);

  void success(const EncodableValue& result = {}) const;
  void error(const std::string& code, const std::optional<std::string>& message = std::nullopt,
             const EncodableValue& details = {}) const;
  void notImplemented() const;
  bool answered() const { return state_->answered; }

 private:
  struct State {
    BinaryReply reply;
    bool answered = false;
  };
  void answer(Bytes envelope) const;

  std::shared_ptr<State> state_;
};

// A handler that throws answers an error: a PlatformException with its own code, message and
// details, a MissingPluginException as not implemented, anything else with the code "error".
using MethodCallHandler = std::function<void(const MethodCall& call, MethodResult result)>;

// Named method calls over a messenger with the standard method codec. The channel object is a
// light handle: it may go while its calls are pending, and the handler it installed stays
// installed until replaced or removed.
class MethodChannel {
 public:
  MethodChannel(std::string name, BinaryMessenger& messenger);

  const std::string& name() const { return name_; }

  // The answer's value. Fails with PlatformException for an error answer, and with
  // MissingPluginException when the method is not implemented or no handler is installed.
  Future<EncodableValue> invokeMethod(std::string method, EncodableValue arguments = {}) const;

  // Replaces the channel's handler on this end; an empty handler removes it.
  void setMethodCallHandler(MethodCallHandler handler) const;

 private:
  std::string name_;
  BinaryMessenger* messenger_;
};

}  // namespace engine
