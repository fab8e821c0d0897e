#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codec/encodable_value.h"

namespace engine {

struct MethodCall {
  std::string method;
  EncodableValue arguments;
};

// The other side answered a method call with an error envelope.
class PlatformException : public std::runtime_error {
 public:
  PlatformException(std::string code, std::optional<std::string> message = std::nullopt, EncodableValue details = {});

  const std::string& code() const { return code_; }
  const std::optional<std::string>& message() const { return message_; }
  const EncodableValue& details() const { return details_; }
  // "PlatformException(NO_PLAYER, Player is not initialized, null)".
  std::string toString() const { return what(); }

 private:
  std::string code_;
  std::optional<std::string> message_;
  EncodableValue details_;
};

// Method calls and their answers over the standard message codec: a call is the method name
// followed by its arguments; an answer is 0 + value, or 1 + code, message (text or null) and
// details.
class StandardMethodCodec {
 public:
  static const StandardMethodCodec& instance();

  std::vector<std::uint8_t> encodeMethodCall(const MethodCall& call) const;
  // Throws CodecError unless the bytes are exactly a text name and one value.
  MethodCall decodeMethodCall(std::span<const std::uint8_t> message) const;

  std::vector<std::uint8_t> encodeSuccessEnvelope(const EncodableValue& result = {}) const;
  std::vector<std::uint8_t> encodeErrorEnvelope(const std::string& code,
                                                const std::optional<std::string>& message = std::nullopt,
                                                const EncodableValue& details = {}) const;
  // The value of a success envelope; throws PlatformException for an error envelope and
  // CodecError for anything else (an empty reply is not an envelope: callers check it first).
  EncodableValue decodeEnvelope(std::span<const std::uint8_t> envelope) const;
};

}  // namespace engine
