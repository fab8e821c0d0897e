/*
 * Frames method calls and their answers as consecutive values in one buffer, using the standard
 * message codec for the values themselves. Encoders write the parts in a fixed order and decoders
 * read them back in that order, then insist that nothing is left. An answer starts with a raw kind
 * byte, which decides whether decoding returns a value or throws the peer's error as a
 * PlatformException.
 */
#include "engine/codec/standard_method_codec.h"

#include <fmt/format.h>

#include "engine/codec/standard_message_codec.h"

namespace engine {

namespace {

constexpr std::uint8_t kSuccess = 0;
constexpr std::uint8_t kError = 1;

const StandardMessageCodec& values() { return StandardMessageCodec::instance(); }

void requireEnd(const ByteReader& reader, const char* what) {
  if (!reader.atEnd())
    throw CodecError(fmt::format("{}: {} unexpected bytes at offset {}", what, reader.remaining(), reader.position()));
}

}  // namespace

// The base class is initialized first, so the text is formatted from the parameters before the
// members move from them.
PlatformException::PlatformException(std::string code, std::optional<std::string> message, EncodableValue details)
    : std::runtime_error(fmt::format("PlatformException({}, {}, {})", code, message.value_or("null"),
                                     toDebugString(details))),
      code_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details)) {}

const StandardMethodCodec& StandardMethodCodec::instance() {
  static const StandardMethodCodec codec;
  return codec;
}

std::vector<std::uint8_t> StandardMethodCodec::encodeMethodCall(const MethodCall& call) const {
  ByteWriter writer;
  values().writeValue(writer, call.method);
  values().writeValue(writer, call.arguments);
  return writer.take();
}

MethodCall StandardMethodCodec::decodeMethodCall(std::span<const std::uint8_t> message) const {
  ByteReader reader(message);
  auto name = values().readValue(reader);
  // The pointer refers into name, which stays alive until the string is moved out at the end.
  auto* method = name.getIf<std::string>();
  if (!method) throw CodecError("method call does not start with a method name");
  auto arguments = values().readValue(reader);
  requireEnd(reader, "method call");
  return MethodCall{std::move(*method), std::move(arguments)};
}

std::vector<std::uint8_t> StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& result) const {
  // Kind byte and value share one writer, so alignment counts from the envelope's start. A double
  // result has its type byte at offset 1 and its payload at offset 8.
  ByteWriter writer;
  writer.putByte(kSuccess);
  values().writeValue(writer, result);
  return writer.take();
}

std::vector<std::uint8_t> StandardMethodCodec::encodeErrorEnvelope(const std::string& code,
                                                                   const std::optional<std::string>& message,
                                                                   const EncodableValue& details) const {
  ByteWriter writer;
  writer.putByte(kError);
  values().writeValue(writer, code);
  // A missing message is written as null and not skipped, because the decoder expects three
  // values. An empty string stays distinct from a missing one.
  values().writeValue(writer, message ? EncodableValue(*message) : EncodableValue());
  values().writeValue(writer, details);
  return writer.take();
}

EncodableValue StandardMethodCodec::decodeEnvelope(std::span<const std::uint8_t> envelope) const {
  ByteReader reader(envelope);
  std::uint8_t kind = reader.readByte();
  if (kind == kSuccess) {
    auto result = values().readValue(reader);
    requireEnd(reader, "success envelope");
    return result;
  }
  if (kind != kError) throw CodecError(fmt::format("unknown envelope kind {}", kind));
  auto code = values().readValue(reader);
  auto message = values().readValue(reader);
  auto details = values().readValue(reader);
  // Checked before the exception is built, so an envelope with trailing bytes is reported as
  // CodecError and not as the peer's error.
  requireEnd(reader, "error envelope");
  auto* codeText = code.getIf<std::string>();
  auto* messageText = message.getIf<std::string>();
  // A null message passes and becomes nullopt below; an integer message, or a null code, is
  // refused.
  if (!codeText || (!messageText && !message.isNull()))
    throw CodecError("error envelope needs a text code and a text or null message");
  throw PlatformException(std::move(*codeText),
                          messageText ? std::optional<std::string>(std::move(*messageText)) : std::nullopt,
                          std::move(details));
}

}  // namespace engine
