#include <gtest/gtest.h>

#include "platform/http/event_stream_reader.h"

namespace platform {
namespace {

std::vector<ServerSentEvent> readInPieces(const std::string& text, const std::vector<std::size_t>& cuts) {
  EventStreamReader reader;
  std::vector<ServerSentEvent> events;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    reader.feed(std::string_view(text).substr(from, cut - from), events);
    from = cut;
  }
  reader.feed(std::string_view(text).substr(from), events);
  return events;
}

const std::string kStream =
    "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1}}\n\n"
    ": a comment line\r\n"
    "event: patch\r\ndata: {\"path\":\"/a\",\r\ndata: \"data\":2}\r\n\r\n"
    "event: keep-alive\ndata: null\n\n"
    "event:cancel\ndata:no access\n\n";
const std::vector<ServerSentEvent> kEvents = {
    {"put", "{\"path\":\"/\",\"data\":{\"a\":1}}"},
    {"patch", "{\"path\":\"/a\",\n\"data\":2}"},
    {"keep-alive", "null"},
    {"cancel", "no access"},
};

// An event is whole and in its place wherever the reads split the stream.
TEST(EventStreamReader, EventsSplitAcrossReadsComeOutWholeAndInOrder) {
  EXPECT_EQ(readInPieces(kStream, {}), kEvents);
  for (std::size_t cut = 1; cut < kStream.size(); ++cut) ASSERT_EQ(readInPieces(kStream, {cut}), kEvents) << "split at " << cut;
  std::vector<std::size_t> everyByte;
  for (std::size_t cut = 1; cut < kStream.size(); ++cut) everyByte.push_back(cut);
  EXPECT_EQ(readInPieces(kStream, everyByte), kEvents);
}

TEST(EventStreamReader, HoldsAnUnfinishedEventUntilItsBlankLine) {
  EventStreamReader reader;
  std::vector<ServerSentEvent> events;
  reader.feed("event: put\ndata: 1\n", events);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(reader.heldBytes(), 0u);
  reader.feed("\nevent: put\ndata: 2", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data, "1");
  reader.feed("\n\n", events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].data, "2");
  EXPECT_EQ(reader.heldBytes(), 0u);
}

// Streams read on one thread share the texts they have in common: a write heard by many listeners
// is held once, and its readers tell it alike without reading it. A text past a chat message's
// size is each event's own.
TEST(EventStreamReader, StreamsOnOneThreadShareAlikeTexts) {
  const std::string large(100'000, 'x');
  const std::string text = "event: put\ndata: {\"m\":1}\n\nevent: put\ndata: " + large + "\n\n";
  const auto first = readInPieces(text, {7, 30});
  const auto second = readInPieces(text, {});
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(first[0].data, "{\"m\":1}");
  EXPECT_EQ(first[0].data.identity(), second[0].data.identity());
  EXPECT_EQ(first[1].data, large);
  EXPECT_NE(first[1].data.identity(), second[1].data.identity());
}

}  // namespace
}  // namespace platform
