#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/codec/encodable_value.h"

namespace engine {

// Turns values into the bytes of one message and back. Decoding throws CodecError on bytes
// that are not a whole, valid message.
class MessageCodec {
 public:
  virtual ~MessageCodec() = default;
  virtual std::vector<std::uint8_t> encodeMessage(const EncodableValue& value) const = 0;
  virtual EncodableValue decodeMessage(std::span<const std::uint8_t> message) const = 0;
};

}  // namespace engine
