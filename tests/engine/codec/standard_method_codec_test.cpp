/*
 * Pins the byte layout of method calls and reply envelopes, then feeds the same codec malformed
 * input. Most checks compare the encoder's output with bytes written out by hand, and several hand
 * that output back to the decoder, so both directions are held to one format. Reply envelopes open
 * with 0 for success or 1 for an error; decoding an error envelope throws PlatformException, while
 * bytes that break the format throw CodecError. The cases share one codec instance and keep no
 * state between them.
 */
#include "engine/codec/standard_method_codec.h"

#include <gtest/gtest.h>

#include "engine/codec/byte_buffer.h"
#include "tests/engine/codec/bytes.h"

namespace engine {
namespace {

using codec_test::Bytes;
using codec_test::bytesOf;
using codec_test::join;
using codec_test::textBytes;

// Returns a const reference to the shared instance, so a codec that kept state in its non-const
// methods could not be used from these tests.
const StandardMethodCodec& methodCodec() { return StandardMethodCodec::instance(); }

TEST(StandardMethodCodecTest, MethodCallIsNameThenArguments) {
  // Absent arguments still take a byte: tag 7, length 4, the four letters, then 0 for null.
  EXPECT_EQ(methodCodec().encodeMethodCall({"play", {}}), join({bytesOf({7, 4}), textBytes("play"), bytesOf({0})}));

  // The double's padding counts from the start of the whole call: its type byte sits at 30.
  MethodCall seek{"seekToTimestamp", EncodableMap{{"timestamp", 10.0}}};
  // Counting up to the double: 2 bytes of tag and length, 15 of name, 2 for the map tag and its
  // size, 2 for the key's tag and length, 9 of key, 30 in all. Tag 6 is at index 30 and one
  // padding byte at 31, so the value starts at 32, a multiple of 8. It is little-endian: 10.0 ends
  // in 0x24, 0x40.
  Bytes expected = join({bytesOf({7, 15}), textBytes("seekToTimestamp"), bytesOf({13, 1, 7, 9}), textBytes("timestamp"),
                         bytesOf({6, 0}), bytesOf({0, 0, 0, 0, 0, 0, 0x24, 0x40})});
  auto encoded = methodCodec().encodeMethodCall(seek);
  EXPECT_EQ(encoded, expected);

  auto decoded = methodCodec().decodeMethodCall(encoded);
  EXPECT_EQ(decoded.method, "seekToTimestamp");
  EXPECT_EQ(*decoded.arguments.find("timestamp"), EncodableValue(10.0));
}

TEST(StandardMethodCodecTest, MalformedMethodCallsAreCodecErrors) {
  // In order: no bytes, a method name encoded as an integer, a name with no arguments after it,
  // and a complete call followed by one byte too many.
  for (const auto& bytes : {Bytes{}, bytesOf({3, 1, 0, 0, 0, 0}), bytesOf({7, 1, 'a'}), bytesOf({7, 1, 'a', 0, 0})}) {
    EXPECT_THROW(methodCodec().decodeMethodCall(bytes), CodecError);
  }
}

TEST(StandardMethodCodecTest, SuccessEnvelopeIsZeroThenValue) {
  EXPECT_EQ(methodCodec().encodeSuccessEnvelope(true), bytesOf({0, 1}));
  EXPECT_EQ(methodCodec().encodeSuccessEnvelope(), bytesOf({0, 0}));
  // Aligned within the envelope: marker, type byte, six padding bytes.
  auto position = methodCodec().encodeSuccessEnvelope(12.5);
  // The double starts at index 8: marker at 0, tag at 1, padding from 2 to 7.
  EXPECT_EQ(position, bytesOf({0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x29, 0x40}));
  EXPECT_EQ(methodCodec().decodeEnvelope(position), EncodableValue(12.5));
}

TEST(StandardMethodCodecTest, ErrorEnvelopeCarriesCodeMessageAndDetails) {
  auto envelope = methodCodec().encodeErrorEnvelope("NO_PLAYER", "Player is not initialized");
  EXPECT_EQ(envelope, join({bytesOf({1, 7, 9}), textBytes("NO_PLAYER"), bytesOf({7, 25}),
                            textBytes("Player is not initialized"), bytesOf({0})}));
  try {
    methodCodec().decodeEnvelope(envelope);
    // Without this, a decoder that returned normally would skip the catch block and the test would
    // pass.
    FAIL() << "no exception";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.code(), "NO_PLAYER");
    EXPECT_EQ(e.message(), "Player is not initialized");
    EXPECT_TRUE(e.details().isNull());
    // The null details are printed as the word null, not left out.
    EXPECT_EQ(e.toString(), "PlatformException(NO_PLAYER, Player is not initialized, null)");
  }

  auto withDetails = methodCodec().encodeErrorEnvelope("E", std::nullopt, EncodableList{1});
  // After the error marker come the code "E" as text, 0 for the missing message, then the details:
  // list tag 12, one element, and the integer 1 as tag 3 with four little-endian bytes. The
  // message's place is filled even when there is none, so the details stay third.
  EXPECT_EQ(withDetails, bytesOf({1, 7, 1, 'E', 0, 12, 1, 3, 1, 0, 0, 0}));
  try {
    methodCodec().decodeEnvelope(withDetails);
    FAIL() << "no exception";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.message(), std::nullopt);
    EXPECT_EQ(e.details(), EncodableValue(EncodableList{1}));
  }
}

TEST(StandardMethodCodecTest, MalformedEnvelopesAreCodecErrors) {
  const std::vector<Bytes> cases = {
      {},                                     // nothing at all
      bytesOf({2, 0}),                        // unknown envelope kind
      bytesOf({0}),                           // success without a value
      bytesOf({0, 1, 1}),                     // trailing bytes
      bytesOf({1, 3, 1, 0, 0, 0, 0, 0}),      // error code that is not text
      bytesOf({1, 7, 1, 'E', 1, 0}),          // message that is neither text nor null
      bytesOf({1, 7, 1, 'E', 0}),             // details missing
  };
  for (const auto& bytes : cases) EXPECT_THROW(methodCodec().decodeEnvelope(bytes), CodecError);
}

}  // namespace
}  // namespace engine
