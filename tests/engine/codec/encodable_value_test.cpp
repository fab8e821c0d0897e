/*
 * Checks the value type that the codecs carry: which stored type each C++ argument selects, when
 * two values are equal, and how maps look up, replace and keep their entries. Later codec tests
 * compare values with the same equality, so its rules on integer width and map order matter there
 * too.
 */
#include "engine/codec/encodable_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(EncodableValueTest, ConstructionPicksTheWireType) {
  EXPECT_TRUE(EncodableValue().isNull());
  EXPECT_TRUE(EncodableValue(nullptr).isNull());
  EXPECT_TRUE(EncodableValue(true).is<bool>());
  EXPECT_TRUE(EncodableValue(7).is<std::int32_t>());
  EXPECT_TRUE(EncodableValue(std::int64_t{7}).is<std::int64_t>());
  // 4294967295 does not fit a signed 32-bit integer, so the value is widened, while the uint16
  // below fits and stays at 32 bits.
  EXPECT_TRUE(EncodableValue(std::numeric_limits<std::uint32_t>::max()).is<std::int64_t>());
  EXPECT_TRUE(EncodableValue(std::uint16_t{9}).is<std::int32_t>());
  EXPECT_TRUE(EncodableValue(2.5f).is<double>());
  // A literal text must not turn into a bool through the pointer conversion.
  EXPECT_EQ(*EncodableValue("2.5").asString(), "2.5");
  EXPECT_TRUE(EncodableValue(std::vector<float>{1.5f}).is<std::vector<float>>());
  // Above the largest int64, so no stored integer type can hold it; it is refused rather than
  // wrapped to a negative number.
  EXPECT_THROW(EncodableValue(std::numeric_limits<std::uint64_t>::max()), std::out_of_range);
}

TEST(EncodableValueTest, IntegersCompareAcrossWidths) {
  EXPECT_EQ(EncodableValue(5), EncodableValue(std::int64_t{5}));
  EXPECT_EQ(EncodableValue(std::int64_t{5}).asInt(), 5);
  EXPECT_NE(EncodableValue(5), EncodableValue(6));
  // Only the width of an integer is overlooked: a double, a bool and null each stay distinct from
  // the integer that looks like them.
  EXPECT_NE(EncodableValue(5), EncodableValue(5.0));
  EXPECT_NE(EncodableValue(0), EncodableValue(false));
  EXPECT_NE(EncodableValue(), EncodableValue(0));
  // Text is not parsed as a number, so the result is empty.
  EXPECT_FALSE(EncodableValue("5").asInt());
}

TEST(EncodableValueTest, MapLookupByTextKeyAndOrder) {
  EncodableMap map{{"videoUrl", "https://example.test/a.m3u8"}, {"delay", "2.5"}, {1, true}};
  EXPECT_EQ(*map.find("delay"), EncodableValue("2.5"));
  EXPECT_EQ(*map.find(EncodableValue(1)), EncodableValue(true));
  EXPECT_EQ(map.find("title"), nullptr);
  // The key is the integer 1, and the text "1" does not match it.
  EXPECT_EQ(map.find("1"), nullptr);

  // Setting a key that exists replaces its value in place, so videoUrl stays at index 0; a new key
  // goes to the end, here index 3.
  map.set("videoUrl", "file:///tmp/b.mp4");
  map.set("title", "");
  ASSERT_EQ(map.size(), 4u);
  EXPECT_EQ(map.entries()[0].first, EncodableValue("videoUrl"));
  EXPECT_EQ(map.entries()[0].second, EncodableValue("file:///tmp/b.mp4"));
  EXPECT_EQ(map.entries()[3].first, EncodableValue("title"));

  EncodableValue value(map);
  EXPECT_EQ(*value.find("title"), EncodableValue(""));
  EXPECT_EQ(EncodableValue("not a map").find("title"), nullptr);
}

TEST(EncodableValueTest, MapEqualityIgnoresOrderAndLaterDuplicateWins) {
  EXPECT_EQ(EncodableValue(EncodableMap{{"a", 1}, {"b", 2}}), EncodableValue(EncodableMap{{"b", 2}, {"a", 1}}));
  EXPECT_NE(EncodableValue(EncodableMap{{"a", 1}}), EncodableValue(EncodableMap{{"a", 2}}));
  EXPECT_NE(EncodableValue(EncodableMap{{"a", 1}}), EncodableValue(EncodableMap{{"a", 1}, {"b", 1}}));

  EncodableMap fromWire;
  // append does not look for an existing key, so both entries stay and the size is 2; find then
  // gives the later one.
  fromWire.append("k", 1);
  fromWire.append("k", 2);
  EXPECT_EQ(fromWire.size(), 2u);
  EXPECT_EQ(*fromWire.find("k"), EncodableValue(2));
}

TEST(EncodableValueTest, DebugStringShowsNestedValues) {
  EncodableValue value(EncodableList{nullptr, true, 12, 2.5, "text", std::vector<std::int32_t>{1, 2},
                                     EncodableMap{{"k", EncodableList{}}}});
  EXPECT_EQ(toDebugString(value), "[null, true, 12, 2.5, text, [1, 2], {k: []}]");
}

}  // namespace
}  // namespace engine
