/*
 * Pins down how values are read from a JSON map by key. The tolerant readers convert between kinds
 * and answer an absent or unusable value with an empty result, while the strict ones throw
 * JsonReadError with a message naming the key. Inputs are mostly parsed from literal text, so the
 * kind of each value can be seen in the test. Key lookup remembers where it last found something,
 * so one test reads out of order and across maps to show that earlier reads do not change an
 * answer. The last test turns text into JSON and back.
 */
#include "app/models/json_read.h"

#include <gtest/gtest.h>

#include "app/models/json.h"

namespace {

using namespace app::models;

TEST(JsonRead, TolerantReadersTakeEveryFormOfTheirKind) {
  const Json map = Json::parse(R"({
    "text": "12", "spaced": " 7 ", "int": 12, "big": 18446744073709551615, "real": 2.5, "whole": 3.0,
    "yes": true, "one": 1, "two": 2, "textOne": "1", "textFalse": "false", "word": "abc",
    "null": null, "map": {"a": 1}, "list": ["a", 2, null, {"b": 1}, true]
  })");
  EXPECT_EQ(readText(map, "text"), "12");
  EXPECT_EQ(readText(map, "int"), "12");
  EXPECT_EQ(readText(map, "real"), "2.5");
  EXPECT_EQ(readText(map, "yes"), "true");
  EXPECT_EQ(readText(map, "map"), std::nullopt);

  EXPECT_EQ(readInt(map, "text"), 12);
  EXPECT_EQ(readInt(map, "spaced"), 7);
  // A real is accepted when it is whole, so 3.0 becomes 3.
  EXPECT_EQ(readInt(map, "whole"), 3);
  EXPECT_EQ(readInt(map, "real"), std::nullopt) << "a fraction is not silently cut";
  // The value is 2^64 - 1, which the parser holds as an unsigned 64-bit number. The largest signed
  // value is 2^63 - 1, so the reader has to check the range before converting.
  EXPECT_EQ(readInt(map, "big"), std::nullopt) << "out of range";
  EXPECT_EQ(readInt(map, "word"), std::nullopt);
  // The conversion runs one way: 1 reads as true further down, but true does not read as 1.
  EXPECT_EQ(readInt(map, "yes"), std::nullopt);

  EXPECT_EQ(readDouble(map, "int"), 12.0);
  EXPECT_EQ(readDouble(map, "text"), 12.0);
  EXPECT_EQ(readDouble(map, "word"), std::nullopt);

  EXPECT_EQ(readBool(map, "yes"), true);
  EXPECT_EQ(readBool(map, "one"), true);
  EXPECT_EQ(readBool(map, "textOne"), true);
  EXPECT_EQ(readBool(map, "textFalse"), false);
  // A number is not true merely for being nonzero: 1 reads as true, 2 gives no value.
  EXPECT_EQ(readBool(map, "two"), std::nullopt);
  EXPECT_EQ(readBool(map, "word"), std::nullopt);

  // Scalars become text, while the null and the map are dropped. Five elements give three, so
  // positions in the result do not match those in the source.
  EXPECT_EQ(readTextList(map, "list"), (std::vector<std::string>{"a", "2", "true"}));
  ASSERT_TRUE(readMap(map, "map"));
  EXPECT_EQ(readMap(map, "list"), nullptr);
  EXPECT_EQ(readMaps(map, "list")->size(), 1u);
}

TEST(JsonRead, AbsentNullAndNonMapsGiveNoValue) {
  const Json map = Json::parse(R"({"null": null})");
  const Json notAMap = Json::parse("[1, 2]");
  for (const char* key : {"null", "missing"}) {
    EXPECT_EQ(readText(map, key), std::nullopt);
    EXPECT_EQ(readInt(map, key), std::nullopt);
    EXPECT_EQ(readBool(map, key), std::nullopt);
    EXPECT_EQ(readTextList(map, key), std::nullopt);
    // readAny reports both cases as a JSON null instead of an empty optional.
    EXPECT_TRUE(readAny(map, key).isNull());
  }
  // Taking the key as an index would have found the element 1; an array has no keys, so nothing is
  // found.
  EXPECT_EQ(readText(notAMap, "0"), std::nullopt);
}

// The search for a key starts where the last one in the same map was found; every order of
// reading, maps read in turn, and a map made where a freed one was must still find the right key.
TEST(JsonRead, FindKeyFindsEveryKeyInAnyReadingOrder) {
  const Json outer = Json::parse(R"({"a": 1, "b": 2, "inner": {"x": 10, "y": 20}, "c": 3, "d": 4})");
  const Json& inner = outer["inner"];
  struct Read {
    const Json* map;
    const char* key;
    std::optional<std::int64_t> expected;
  };
  // The order jumps forward over a key, back from the last to the first, and between the two maps.
  // Seeking "a" in the inner map must fail, since finding it would mean a position had leaked from
  // the outer one.
  const Read reads[] = {
      {&outer, "a", 1}, {&outer, "b", 2},  {&inner, "x", 10}, {&outer, "c", 3},      {&inner, "y", 20},
      {&outer, "d", 4}, {&outer, "a", 1},  {&outer, "d", 4},  {&outer, "b", 2},      {&outer, "zz", std::nullopt},
      {&outer, "c", 3}, {&inner, "x", 10}, {&inner, "x", 10}, {&inner, "a", std::nullopt}, {&outer, "a", 1},
  };
  for (const auto& read : reads) EXPECT_EQ(readInt(*read.map, read.key), read.expected) << read.key;

  // More maps than the places kept, read in turn.
  std::vector<Json> maps;
  for (int i = 0; i < 9; ++i) maps.push_back(Json{{"k" + std::to_string(i), i}, {"last", -i}});
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 9; ++i) {
      // Reading the second key first makes the next search go back to the front of the map.
      EXPECT_EQ(readInt(maps[i], "last"), -i);
      EXPECT_EQ(readInt(maps[i], "k" + std::to_string(i)), i);
    }

  // A longer map read to its end, freed, and a shorter one in its place.
  auto longer = std::make_unique<Json>(Json{{"p", 1}, {"q", 2}, {"r", 3}, {"s", 4}});
  EXPECT_EQ(readInt(*longer, "s"), 4);
  // Freeing before the next allocation lets the shorter map land at the same address, where the
  // remembered fourth place of "s" would lie past its two entries.
  longer.reset();
  auto shorter = std::make_unique<Json>(Json{{"s", 9}, {"p", 8}});
  EXPECT_EQ(readInt(*shorter, "p"), 8);
  EXPECT_EQ(readInt(*shorter, "s"), 9);
  EXPECT_EQ(findKey(Json::object(), "p"), nullptr);
  EXPECT_EQ(findKey(Json::array({1}), "p"), nullptr);
}

TEST(JsonRead, ReadListBuildsEachMapElementInOrder) {
  const Json map = Json::parse(R"({"items": [{"id": "b"}, 3, {"id": "a"}]})");
  // The element 3 is no map, so the builder is not called for it. The ids stay in source order,
  // not sorted.
  auto ids = readList(map, "items", [](const Json& item) { return readText(item, "id").value_or("?"); });
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(readList(map, "none", [](const Json&) { return 0; }), std::nullopt);
}

TEST(JsonRead, StrictReadersNameTheKeyThatFails) {
  const Json map = Json::parse(R"({"id": 123, "name": "x", "none": null, "flag": "true"})");
  EXPECT_EQ(requireText(map, "name"), "x");
  EXPECT_EQ(requireTextOrNull(map, "none"), std::nullopt);
  EXPECT_EQ(requireTextOrNull(map, "missing"), std::nullopt);
  // Each read is wrapped in a function so that the table can hold calls that throw.
  const std::vector<std::pair<std::function<void()>, std::string>> failures = {
      {[&] { requireText(map, "id"); }, "\"id\": expected text, got number"},
      {[&] { requireText(map, "missing"); }, "\"missing\" is missing"},
      {[&] { requireTextOrNull(map, "id"); }, "\"id\": expected text or null, got number"},
      {[&] { requireBool(map, "flag"); }, "\"flag\": expected true or false, got string"},
      {[&] { requireObject(map, "name"); }, "\"name\": expected a map, got string"},
      {[&] { requireMap(Json::array(), "Record"); }, "Record: expected a map, got array"},
  };
  for (const auto& [read, message] : failures) {
    try {
      read();
      // Reached only when the read returns without throwing; the loop then goes on to the next
      // case.
      ADD_FAILURE() << "no error for: " << message;
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(JsonRead, TextFormRoundTripsAndRejectsMalformedText) {
  EXPECT_EQ(decodeJson("{\"b\":1,\"a\":2}")->dump(), "{\"b\":1,\"a\":2}") << "key order is kept";
  EXPECT_EQ(decodeJson("{not json"), std::nullopt);
  EXPECT_EQ(decodeJson(""), std::nullopt);
  // The byte 0xFF cannot occur in UTF-8, so the encoder writes the replacement character U+FFFD,
  // which is EF BF BD, in its place.
  EXPECT_EQ(encodeJson(Json("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"") << "never throws on bad UTF-8";
}

}  // namespace
