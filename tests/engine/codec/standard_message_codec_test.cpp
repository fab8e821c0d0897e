/*
 * Pins down the binary message format byte by byte and checks that damaged input is refused. A
 * value is written as a type byte followed by its payload, with sizes in a variable-length form
 * and numbers of fixed width in little-endian order. Tables of exact bytes are checked in both
 * directions, then size boundaries, padding and a round trip over many types. The last part feeds
 * in truncated, malformed, deeply nested and oversized messages, which must end in a CodecError
 * without large allocations.
 */
#include "engine/codec/standard_message_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/engine/codec/allocation_meter.h"
#include "tests/engine/codec/bytes.h"

namespace engine {
namespace {

using codec_test::Bytes;
using codec_test::bytesOf;
using codec_test::join;
using codec_test::textBytes;

const StandardMessageCodec& codec() { return StandardMessageCodec::instance(); }

// One value and its exact encoding; name becomes the suffix of the test name, so it has to be
// unique and made of letters, digits and underscores.
struct WireCase {
  const char* name;
  EncodableValue value;
  Bytes bytes;
};

// 3.14 and 1.0 as little-endian IEEE doubles, and 1.0f as a float.
const Bytes kPi = bytesOf({0x1f, 0x85, 0xeb, 0x51, 0xb8, 0x1e, 0x09, 0x40});
const Bytes kOne = bytesOf({0, 0, 0, 0, 0, 0, 0xf0, 0x3f});

// Doubles and typed lists start at a multiple of their element size, counted from the start of the
// message. A lone double has its type byte at offset 0 and its payload at 8, hence seven zeros;
// inside the list its type byte is at 3, so four zeros are enough. kPi and kOne are read while the
// suite is being set up at program start, so they have to be defined above it.
std::vector<WireCase> wireCases() {
  return {
      {"null", EncodableValue(), bytesOf({0})},
      {"true", true, bytesOf({1})},
      {"false", false, bytesOf({2})},
      {"int32_zero", 0, bytesOf({3, 0, 0, 0, 0})},
      {"int32_minus_one", -1, bytesOf({3, 0xff, 0xff, 0xff, 0xff})},
      {"int32_max", std::numeric_limits<std::int32_t>::max(), bytesOf({3, 0xff, 0xff, 0xff, 0x7f})},
      {"int64_that_fits_is_int32", std::int64_t{5}, bytesOf({3, 5, 0, 0, 0})},
      {"int64_above_int32", std::int64_t{1} << 31, bytesOf({4, 0, 0, 0, 0x80, 0, 0, 0, 0})},
      {"int64_below_int32", std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1,
       bytesOf({4, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0xff})},
      {"int64_min", std::numeric_limits<std::int64_t>::min(), bytesOf({4, 0, 0, 0, 0, 0, 0, 0, 0x80})},
      {"double_padded_to_8", 3.14, join({bytesOf({6, 0, 0, 0, 0, 0, 0, 0}), kPi})},
      {"empty_string", "", bytesOf({7, 0})},
      {"string", "hello", join({bytesOf({7, 5}), textBytes("hello")})},
      {"utf8_string", "\xc3\xa9\xe2\x82\xac", bytesOf({7, 5, 0xc3, 0xa9, 0xe2, 0x82, 0xac})},
      {"uint8_list", std::vector<std::uint8_t>{1, 2, 0xff}, bytesOf({8, 3, 1, 2, 0xff})},
      {"int32_list", std::vector<std::int32_t>{-1}, bytesOf({9, 1, 0, 0, 0xff, 0xff, 0xff, 0xff})},
      {"int64_list", std::vector<std::int64_t>{1}, bytesOf({10, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
      {"float32_list", std::vector<float>{1.0f}, bytesOf({14, 1, 0, 0, 0, 0, 0x80, 0x3f})},
      {"float64_list", std::vector<double>{1.0}, join({bytesOf({11, 1, 0, 0, 0, 0, 0, 0}), kOne})},
      {"empty_typed_list", std::vector<double>{}, bytesOf({11, 0, 0, 0, 0, 0, 0, 0})},
      {"list", EncodableList{1, "a"}, bytesOf({12, 2, 3, 1, 0, 0, 0, 7, 1, 'a'})},
      {"double_inside_list", EncodableList{true, 3.14}, join({bytesOf({12, 2, 1, 6, 0, 0, 0, 0}), kPi})},
      {"map", EncodableMap{{"a", true}, {"b", nullptr}}, bytesOf({13, 2, 7, 1, 'a', 1, 7, 1, 'b', 0})},
      {"map_with_int_key", EncodableMap{{1, false}}, bytesOf({13, 1, 3, 1, 0, 0, 0, 2})},
  };
}

class WireTest : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireTest, EncodesAndDecodesTheExactBytes) {
  const auto& c = GetParam();
  EXPECT_EQ(codec().encodeMessage(c.value), c.bytes);
  // For the int64 value 5 the bytes decode to an int32, and the comparison holds because integer
  // width is overlooked.
  EXPECT_EQ(codec().decodeMessage(c.bytes), c.value);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, WireTest, ::testing::ValuesIn(wireCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The size header for each boundary, then whether it decodes back.
struct SizeCase {
  std::size_t size;
  // The size as it stands on the wire, without the type byte in front of it.
  Bytes header;
};

class SizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, ByteArrayAndListUseTheVariableSizeEncoding) {
  const auto& c = GetParam();
  EncodableValue bytes(std::vector<std::uint8_t>(c.size, 0xab));
  auto encoded = codec().encodeMessage(bytes);
  // One type byte, the size header and one byte for each element. The same sum serves the list
  // below, because each of its null elements is also a single byte.
  ASSERT_EQ(encoded.size(), 1 + c.header.size() + c.size);
  EXPECT_EQ(encoded[0], 8);
  EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), encoded.begin() + 1));
  EXPECT_EQ(codec().decodeMessage(encoded), bytes);

  EncodableValue list(EncodableList(c.size, EncodableValue()));
  encoded = codec().encodeMessage(list);
  ASSERT_EQ(encoded.size(), 1 + c.header.size() + c.size);
  EXPECT_EQ(encoded[0], 12);
  EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), encoded.begin() + 1));
  EXPECT_EQ(codec().decodeMessage(encoded), list);
}

// Sizes up to 253 take one byte. From 254 a marker byte 254 is followed by two bytes, and from
// 65536 a marker 255 is followed by four, so 65536 becomes 255, 0, 0, 1, 0.
INSTANTIATE_TEST_SUITE_P(Boundaries, SizeTest,
                         ::testing::Values(SizeCase{253, bytesOf({253})}, SizeCase{254, bytesOf({254, 254, 0})},
                                           SizeCase{65535, bytesOf({254, 0xff, 0xff})},
                                           SizeCase{65536, bytesOf({255, 0, 0, 1, 0})}),
                         [](const auto& info) { return std::to_string(info.param.size); });

TEST(StandardMessageCodecTest, StringAndMapSizesUseTheSameEncoding) {
  auto text = codec().encodeMessage(std::string(254, 'x'));
  EXPECT_EQ(Bytes(text.begin(), text.begin() + 4), bytesOf({7, 254, 254, 0}));
  EncodableMap map;
  // append skips the search for an equal key, and the keys here are distinct anyway. 300 is
  // 0x012c, which gives the bytes 0x2c, 0x01 after the marker.
  for (int i = 0; i < 300; ++i) map.append(i, i);
  auto encoded = codec().encodeMessage(map);
  EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + 4), bytesOf({13, 254, 0x2c, 0x01}));
  EXPECT_EQ(codec().decodeMessage(encoded), EncodableValue(map));
}

// Puts a value after a text of `prefix` bytes inside a list, so that it starts at a chosen offset.
TEST(StandardMessageCodecTest, AlignsDoublesAndTypedListsFromTheMessageStart) {
  struct Aligned {
    EncodableValue value;
    std::size_t alignment;
    // Bytes taken by the elements themselves, without type, count or padding.
    std::size_t payloadBytes;
  };
  const std::vector<Aligned> cases = {
      {2.5, 8, 8},
      {std::vector<std::int32_t>{1, -2}, 4, 8},
      {std::vector<float>{0.5f, 1.5f, 2.5f}, 4, 12},
      {std::vector<std::int64_t>{std::int64_t{1} << 40}, 8, 8},
      {std::vector<double>{0.25, -1e300}, 8, 16},
  };
  for (const auto& c : cases) {
    // Nine prefixes in a row put the value at every possible offset modulo 8, the largest
    // alignment in the table.
    for (std::size_t prefix = 0; prefix < 9; ++prefix) {
      SCOPED_TRACE(toDebugString(c.value) + " after " + std::to_string(prefix) + " bytes");
      EncodableValue message(EncodableList{std::string(prefix, 'p'), c.value});
      auto bytes = codec().encodeMessage(message);
      // list type, count, text type, text size, the text, the value's type byte.
      std::size_t headerEnd = 4 + prefix + 1;
      // The element counts in the table are small, so the count takes one byte. A lone double has
      // none.
      if (!c.value.is<double>()) headerEnd += 1;  // a typed list's element count
      // Rounds up to the next multiple of the alignment. With a prefix of 2, a double has
      // headerEnd 7 and its payload at 8, so one byte of padding; an int32 list has headerEnd 8
      // and needs none.
      std::size_t payload = (headerEnd + c.alignment - 1) / c.alignment * c.alignment;
      ASSERT_EQ(bytes.size(), payload + c.payloadBytes);
      for (std::size_t i = headerEnd; i < payload; ++i) EXPECT_EQ(bytes[i], 0) << "padding at " << i;
      EXPECT_EQ(codec().decodeMessage(bytes), message);
    }
  }
}

// Includes values that plain comparison handles badly, such as NaN and negative zero, and puts the
// entry with a list as its key last, where the round trip test looks for it.
EncodableValue everyType() {
  return EncodableMap{
      {"null", nullptr},
      {"bools", EncodableList{true, false}},
      {"ints", EncodableList{0, -7, std::int64_t{1} << 40}},
      {"double", -0.0},
      {"nan", std::nan("")},
      {"text", "Ünïcødé ✓"},
      {"bytes", std::vector<std::uint8_t>{0, 255}},
      {"int32s", std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0}},
      {"int64s", std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::max()}},
      {"float32s", std::vector<float>{3.5f}},
      {"float64s", std::vector<double>{1e-300}},
      {EncodableList{1}, EncodableMap{{2.5, EncodableList{}}}},
  };
}

TEST(StandardMessageCodecTest, RoundTripReproducesValueAndBytes) {
  auto bytes = codec().encodeMessage(everyType());
  auto decoded = codec().decodeMessage(bytes);
  // Encoding the decoded value again must give the same bytes. This covers the NaN entry too,
  // which would spoil a comparison of the two maps.
  EXPECT_EQ(codec().encodeMessage(decoded), bytes);
  // NaN never equals itself, so compare the rest by value and NaN by kind.
  EXPECT_TRUE(std::isnan(decoded.find("nan")->get<double>()));
  // -0.0 equals 0.0 when compared, so the sign has to be checked on its own.
  EXPECT_TRUE(std::signbit(decoded.find("double")->get<double>()));
  EXPECT_EQ(*decoded.find("text"), EncodableValue("Ünïcødé ✓"));
  EXPECT_EQ(decoded.asMap()->entries().back(), everyType().asMap()->entries().back());
}

TEST(StandardMessageCodecTest, EmptyMessageIsNull) { EXPECT_TRUE(codec().decodeMessage({}).isNull()); }

TEST(StandardMessageCodecTest, EveryTruncationIsAnErrorNotAnOverread) {
  auto full = codec().encodeMessage(everyType());
  // Starts at 1 because an empty message is valid and means null. The full length is left out for
  // the same reason: it decodes.
  for (std::size_t length = 1; length < full.size(); ++length) {
    // An exactly sized copy, so that a read past its end is caught by the sanitizer build.
    Bytes prefix(full.begin(), full.begin() + length);
    EXPECT_THROW(codec().decodeMessage(prefix), CodecError) << "prefix of " << length << " bytes";
  }
}

struct MalformedCase {
  const char* name;
  Bytes bytes;
  // A part of the expected error text, so that a case cannot pass by failing for some other
  // reason.
  const char* says;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, ThrowsAClearCodecError) {
  const auto& c = GetParam();
  try {
    codec().decodeMessage(c.bytes);
    FAIL() << "decoded without error";
  } catch (const CodecError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(c.says));
  }
}

// Several of these fail on the claimed count, before the elements are read. The map claims two
// entries, which need at least four bytes, and three are left. The list claims 2147483647 elements
// with one byte left. In the nested case the bad type byte 15 is reported at offset 2, after the
// list's type and count. The last three break UTF-8 by a wrong second byte, an encoded surrogate,
// and a two-byte form of a character that fits in one.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedTest,
    ::testing::Values(MalformedCase{"truncated_int32", bytesOf({3, 1, 0}), "truncated"},
                      MalformedCase{"truncated_padding", bytesOf({6, 0, 0}), "truncated"},
                      MalformedCase{"truncated_size", bytesOf({8, 254, 0}), "truncated"},
                      MalformedCase{"string_beyond_buffer", bytesOf({7, 5, 'a'}), "truncated"},
                      MalformedCase{"typed_list_beyond_buffer", bytesOf({9, 255, 0xff, 0xff, 0xff, 0xff, 0, 0}),
                                    "4294967295 elements"},
                      MalformedCase{"list_beyond_buffer", bytesOf({12, 255, 0xff, 0xff, 0xff, 0x7f, 0}),
                                    "beyond the message"},
                      MalformedCase{"map_beyond_buffer", bytesOf({13, 2, 0, 0, 0}), "beyond the message"},
                      MalformedCase{"unknown_type_5", bytesOf({5, 0}), "unknown type byte 5 at offset 0"},
                      MalformedCase{"unknown_type_in_list", bytesOf({12, 1, 15}), "unknown type byte 15 at offset 2"},
                      MalformedCase{"trailing_bytes", bytesOf({0, 0}), "1 unexpected bytes"},
                      MalformedCase{"invalid_utf8", bytesOf({7, 2, 0xc3, 0x28}), "not valid UTF-8"},
                      MalformedCase{"utf8_surrogate", bytesOf({7, 3, 0xed, 0xa0, 0x80}), "not valid UTF-8"},
                      MalformedCase{"utf8_overlong", bytesOf({7, 2, 0xc0, 0xaf}), "not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardMessageCodecTest, RefusesHostileNestingAndUnsendableText) {
  Bytes deep;
  // Each pair is a list holding one element, the next list, and the final 0 is a null at the
  // bottom. The sizes all add up, so the depth is the one reason to refuse the message.
  for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {12, 1});
  deep.push_back(0);
  EXPECT_THROW(codec().decodeMessage(deep), CodecError);

  EXPECT_THROW(codec().encodeMessage(std::string("\xff")), CodecError);
  // The bad text is the second element, so the check has to reach values inside a list as well.
  EXPECT_THROW(codec().encodeMessage(EncodableList{"ok", std::string("\xc3")}), CodecError);
}

// Every level of a nested list or map claims about the whole rest of the message; together the
// claims are hundreds of times the message, so sizes must be weighed against what the enclosing
// values still need.
TEST(StandardMessageCodecTest, NestedSizesCannotReserveMoreThanTheMessageHolds) {
  constexpr std::size_t kMessageSize = 64 * 1024;
  // The wire types of a list and a map, the two containers that nest.
  for (std::uint8_t type : {std::uint8_t{12}, std::uint8_t{13}}) {
    SCOPED_TRACE(type == 12 ? "lists" : "maps");
    Bytes message;
    for (int level = 0; level < 500; ++level) {
      // The 6 is the header about to be written: type, size marker and four size bytes. Dividing
      // by two for maps allows for a key and a value of at least one byte each. For lists the
      // first claim is 65536 - 6 = 65530 and the second, six bytes further on, is 65524, so each
      // claim taken alone fits what follows it.
      const auto claim = static_cast<std::uint32_t>((kMessageSize - message.size() - 6) / (type == 12 ? 1 : 2));
      message.insert(message.end(), {type, 255, static_cast<std::uint8_t>(claim), static_cast<std::uint8_t>(claim >> 8),
                                     static_cast<std::uint8_t>(claim >> 16), static_cast<std::uint8_t>(claim >> 24)});
      if (type == 13) message.push_back(0);  // a null key before the nested value
    }
    // The rest is zeros, which read as nulls: valid elements, but far fewer than the nested claims
    // ask for together.
    message.resize(kMessageSize, 0);
    // Made after the message is built, so the memory of the message itself does not count towards
    // the peak.
    testing::AllocationMeter meter;
    EXPECT_THROW(codec().decodeMessage(message), CodecError);
    // The bound is room for 131072 map entries, twice one entry for each byte of the message.
    // Reserving the full claim at all 500 levels would go far beyond it.
    EXPECT_LT(meter.peakBytes(), 2 * kMessageSize * sizeof(EncodableMap::Entry));
  }
}

}  // namespace
}  // namespace engine
