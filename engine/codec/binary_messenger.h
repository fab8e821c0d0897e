#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/future.h"

namespace engine {

// A message reached a channel that has no handler on the other side (nothing is installed
// there yet), or a method call was answered as not implemented.
class MissingPluginException : public std::runtime_error {
 public:
  explicit MissingPluginException(const std::string& message)
      : std::runtime_error("MissingPluginException(" + message + ")") {}
  std::string toString() const { return what(); }
};

using Bytes = std::vector<std::uint8_t>;
// Answers one message. Copies share the answer: the first call counts, later ones are ignored.
// An empty answer means "not implemented".
using BinaryReply = std::function<void(Bytes reply)>;
using BinaryMessageHandler = std::function<void(Bytes message, BinaryReply reply)>;

// One end of the byte channels between the app and the host. Everything runs on the UI loop.
class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;

  // Delivers `message` to the other end's handler for `channel`, from the loop (never inside this
  // call). Fails with MissingPluginException when no handler is installed there at delivery.
  // A handler that keeps its reply and never answers leaves the future waiting: nothing times
  // out. One that drops every copy of its reply unanswered abandons the future (FutureAbandoned).
  virtual Future<Bytes> send(std::string channel, Bytes message) = 0;

  // Installs the handler for messages that the other end sends on `channel`, replacing any
  // previous one; an empty handler removes it.
  virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
  void removeMessageHandler(const std::string& channel) { setMessageHandler(channel, {}); }
};

// The app's end and the host's end of one process, wired to each other: what one sends, the
// other's handlers receive.
class MessengerPair {
 public:
  MessengerPair();
  ~MessengerPair();
  MessengerPair(const MessengerPair&) = delete;
  MessengerPair& operator=(const MessengerPair&) = delete;

  BinaryMessenger& app();
  BinaryMessenger& host();

 private:
  class End;
  std::unique_ptr<End> app_;
  std::unique_ptr<End> host_;
};

}  // namespace engine
