#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/codec/byte_buffer.h"
#include "engine/codec/encodable_value.h"
#include "engine/codec/message_codec.h"

namespace engine {

// The toolkit's standard message codec, byte for byte: one type byte per value, then its
// payload, little-endian. Sizes below 254 take one byte, then 254 + uint16 and 255 + uint32.
// Doubles and typed lists are aligned to their element size, counted from the message start.
class StandardMessageCodec final : public MessageCodec {
 public:
  // The codec has no state; one shared instance serves everyone.
  static const StandardMessageCodec& instance();

  // Throws CodecError for text that is not UTF-8 or a size beyond 32 bits.
  std::vector<std::uint8_t> encodeMessage(const EncodableValue& value) const override;
  // An empty message is null (there was nothing to send). Anything else must be exactly one
  // value: truncation, an unknown type byte or trailing bytes throw CodecError.
  EncodableValue decodeMessage(std::span<const std::uint8_t> message) const override;

  // The pieces the method codec builds its envelopes from.
  void writeValue(ByteWriter& writer, const EncodableValue& value) const;
  EncodableValue readValue(ByteReader& reader) const;
};

}  // namespace engine
