// Throughput of the standard message codec on what crosses the channel most: the creation
// parameters of a video view, and a method call answered through the messenger.
#include <benchmark/benchmark.h>

#include "engine/codec/method_channel.h"
#include "engine/codec/standard_message_codec.h"
#include "engine/core/fake_event_loop.h"

namespace engine {
namespace {

// Times encoding, decoding and a full method call on typical messages. This map feeds the first
// two and mixes strings, booleans, doubles and integers; 5,000,000,017 is beyond 32 bits, so the
// 64-bit form is covered too. The round trip joins two channels through a messenger pair and
// drives them with a fake event loop on the benchmark's own thread.
EncodableValue creationParams() {
  return EncodableMap{
      {"videoUrl", "https://media.example.test/courses/1042/lectures/17/master.m3u8?token=3f9a1c7e5b2d"},
      {"isDownloaded", "0"},
      {"title", "Organic Chemistry: Reaction Mechanisms, Part 3"},
      {"watermark", "98765 43210"},
      {"delay", "2.5"},
      {"referer", "https://app.example.test/"},
      {"startPosition", 1834.25},
      {"autoplay", true},
      {"playbackSpeed", 1.25},
      {"courseId", 1042},
      {"videoId", std::int64_t{5'000'000'017}},
      {"showSeekButtons", false},
  };
}

void BM_EncodeCreationParams(benchmark::State& state) {
  const auto params = creationParams();
  const auto& codec = StandardMessageCodec::instance();
  std::size_t bytes = 0;
  // The map is built before the loop, so only the encoding and the release of its result are
  // timed.
  for (auto _ : state) {
    auto encoded = codec.encodeMessage(params);
    bytes += encoded.size();
    // Keeps the compiler from dropping an encoding whose result is otherwise hardly used.
    benchmark::DoNotOptimize(encoded.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeCreationParams);

void BM_DecodeCreationParams(benchmark::State& state) {
  const auto& codec = StandardMessageCodec::instance();
  // Encoded once, outside the timed loop. Each pass decodes these same bytes, so the total below
  // is simply iterations times size.
  const auto encoded = codec.encodeMessage(creationParams());
  for (auto _ : state) {
    auto decoded = codec.decodeMessage(encoded);
    benchmark::DoNotOptimize(&decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeCreationParams);

// invokeMethod → host handler → answer, one loop turn per call.
void BM_MethodChannelRoundTrip(benchmark::State& state) {
  FakeEventLoop loop;
  MessengerPair pair;
  MethodChannel app("ks_player/method_channel", pair.app());
  // Both ends carry the same channel name, which is how a call from one finds the handler on the
  // other.
  MethodChannel host("ks_player/method_channel", pair.host());
  host.setMethodCallHandler([](const MethodCall&, MethodResult result) { result.success(true); });
  for (auto _ : state) {
    auto answer = app.invokeMethod("seekToTimestamp", EncodableMap{{"timestamp", 10.0}});
    // Runs the handler and delivers its answer before the next line reads the future; without it
    // the answer would not be ready.
    loop.runUntilIdle();
    benchmark::DoNotOptimize(answer.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MethodChannelRoundTrip);

}  // namespace
}  // namespace engine
