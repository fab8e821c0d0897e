/*
 * Checks method calls between two ends of an in-memory messenger, app and host. A call is encoded,
 * delivered from the event loop to the handler on the other end, and its answer comes back as a
 * future. The tests cover the raw messenger first, then success, error and not-implemented
 * answers, handlers that throw, answers that come late or not at all, and data the codec refuses.
 * Most of them need the loop to run before a future can be read, which settle does.
 */
#include "engine/codec/method_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/codec/byte_buffer.h"
#include "engine/core/fake_event_loop.h"
#include "tests/engine/codec/bytes.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using codec_test::bytesOf;

constexpr const char* kChannel = "ks_player/method_channel";

class ChannelTest : public ::testing::Test {
 protected:
  // Runs the loop and hands back the settled future's value (rethrowing its error).
  template <class T>
  T settle(Future<T>& future) {
    // Delivery and reply both happen on the loop, so it has to run before the future is asked for.
    // The check on isReady is not fatal, and get is still called after it fails.
    loop.runUntilIdle();
    EXPECT_TRUE(future.isReady());
    return future.get();
  }

  // Declared first and so destroyed last: the loop outlives the messenger pair and both channels.
  FakeEventLoop loop;
  MessengerPair pair;
  MethodChannel app{kChannel, pair.app()};
  MethodChannel host{kChannel, pair.host()};
};

TEST_F(ChannelTest, MessengerDeliversFromTheLoopToTheOtherEndOnly) {
  int hostCalls = 0;
  // The handler sits on the host end, and the app end gets one for the same channel name below, so
  // a send that came back to its own side would fail the test.
  pair.host().setMessageHandler("bytes", [&](Bytes message, BinaryReply reply) {
    ++hostCalls;
    EXPECT_EQ(message, bytesOf({1, 2}));
    reply(bytesOf({3}));
    reply(bytesOf({4}));  // ignored: the first answer counts
  });
  pair.app().setMessageHandler("bytes", [](Bytes, BinaryReply) { FAIL() << "an end never receives its own sends"; });

  auto reply = pair.app().send("bytes", bytesOf({1, 2}));
  EXPECT_EQ(hostCalls, 0);  // not nested inside send
  // Settling runs the loop, which calls the handler once; its second reply, 4, must not replace
  // the 3.
  EXPECT_EQ(settle(reply), bytesOf({3}));
  EXPECT_EQ(hostCalls, 1);
}

TEST_F(ChannelTest, MessengerReportsAMissingHandlerAsItsOwnFailure) {
  auto none = pair.app().send("nobody", bytesOf({0}));
  EXPECT_THROW(settle(none), MissingPluginException);

  // The handler would give an empty reply if it were still called. Expecting the exception shows
  // that a removed handler counts as a missing one, not as an empty answer.
  pair.host().setMessageHandler("gone", [](Bytes, BinaryReply reply) { reply({}); });
  pair.host().removeMessageHandler("gone");
  auto removed = pair.app().send("gone", bytesOf({0}));
  EXPECT_THROW(settle(removed), MissingPluginException);
}

TEST_F(ChannelTest, SuccessCarriesArgumentsAndAnswerBothWays) {
  std::optional<MethodCall> received;
  host.setMethodCallHandler([&](const MethodCall& call, MethodResult result) {
    // Copied, because the checks run after the handler has returned.
    received = call;
    result.success(true);
  });
  auto seek = app.invokeMethod("seekToTimestamp", EncodableMap{{"timestamp", 10.0}});
  EXPECT_EQ(settle(seek), EncodableValue(true));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->method, "seekToTimestamp");
  EXPECT_EQ(*received->arguments.find("timestamp"), EncodableValue(10.0));

  // The same pair now works in the other direction, with the app end answering a call made by the
  // host.
  app.setMethodCallHandler([](const MethodCall& call, MethodResult result) { result.success(call.method); });
  auto echo = host.invokeMethod("fromHost");
  EXPECT_EQ(settle(echo), EncodableValue("fromHost"));
}

TEST_F(ChannelTest, ErrorAnswerFailsWithPlatformException) {
  host.setMethodCallHandler([](const MethodCall&, MethodResult result) {
    result.error("NO_PLAYER", "Player is not initialized");
    // The first answer settles the call, so the error wins and this value is dropped.
    result.success(1.0);  // ignored: already answered
  });
  auto position = app.invokeMethod("getCurrentPlaybackTime");
  try {
    settle(position);
    FAIL() << "no error";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.code(), "NO_PLAYER");
    EXPECT_EQ(e.message(), "Player is not initialized");
    EXPECT_TRUE(e.details().isNull());
  }
}

TEST_F(ChannelTest, NotImplementedAndNoHandlerFailWithMissingPlugin) {
  auto noHandler = app.invokeMethod("getCurrentPlaybackTime");
  try {
    settle(noHandler);
    FAIL() << "no error";
  } catch (const MissingPluginException& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("No implementation found for method getCurrentPlaybackTime on channel ks_player/method_channel"));
  }

  // A handler that says notImplemented and a channel with no handler look the same to the caller:
  // both fail with MissingPluginException.
  host.setMethodCallHandler([](const MethodCall&, MethodResult result) { result.notImplemented(); });
  auto unknown = app.invokeMethod("dispose");
  EXPECT_THROW(settle(unknown), MissingPluginException);
}

struct ThrowCase {
  const char* name;
  // Run inside the method call handler, so whatever it throws leaves the handler before any answer
  // is given.
  std::function<void()> raise;
  std::optional<std::string> code;  // none: answered as not implemented
  std::optional<std::string> message;
};

class ThrowingHandlerTest : public ChannelTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowingHandlerTest, AThrowingHandlerAnswers) {
  const auto& c = GetParam();
  // The result object is never used here. The answer the caller gets has to be made from the
  // exception.
  host.setMethodCallHandler([&](const MethodCall&, MethodResult) { c.raise(); });
  auto answer = app.invokeMethod("play");
  loop.runUntilIdle();
  ASSERT_TRUE(answer.isReady());
  // A MissingPluginException thrown by the handler is passed on as not implemented, so there is no
  // code or message to compare.
  if (!c.code) {
    EXPECT_THROW(answer.get(), MissingPluginException);
    return;
  }
  try {
    answer.get();
    FAIL() << "no error";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.code(), *c.code);
    EXPECT_EQ(e.message(), c.message);
  }
}

// A PlatformException keeps its own code and message, another standard exception gets the code
// "error" with its text, and a thrown int, which has no text, gets "unknown error".
INSTANTIATE_TEST_SUITE_P(
    Exceptions, ThrowingHandlerTest,
    ::testing::Values(ThrowCase{"runtime_error", [] { throw std::runtime_error("boom"); }, "error", "boom"},
                      ThrowCase{"platform_exception",
                                [] { throw PlatformException("INVALID_ARGS", "Invalid timestamp argument"); },
                                "INVALID_ARGS", "Invalid timestamp argument"},
                      ThrowCase{"missing_plugin", [] { throw MissingPluginException("no"); }, std::nullopt, {}},
                      ThrowCase{"anything_else", [] { throw 42; }, "error", "unknown error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTest, AnswerMayComeLaterAndAKeptResultLeavesTheCallerWaiting) {
  std::optional<MethodResult> kept;
  // Keeping a copy of the result holds the call open after the handler returns.
  host.setMethodCallHandler([&](const MethodCall&, MethodResult result) { kept = result; });
  auto seek = app.invokeMethod("seekToTimestamp", EncodableMap{{"timestamp", 3.0}});
  loop.runUntilIdle();
  // An hour on the fake clock shows that a call with no answer is not ended by a timeout of that
  // length.
  loop.advance(std::chrono::hours(1));
  EXPECT_FALSE(seek.isReady());

  ASSERT_TRUE(kept);
  kept->success(false);
  EXPECT_TRUE(kept->answered());
  EXPECT_EQ(settle(seek), EncodableValue(false));
}

TEST_F(ChannelTest, AResultDroppedUnansweredAbandonsTheCall) {
  // Returning without keeping the result destroys the last means of answering, so the caller's
  // future fails instead of waiting for good.
  host.setMethodCallHandler([](const MethodCall&, MethodResult) {});
  auto call = app.invokeMethod("pause");
  EXPECT_THROW(settle(call), FutureAbandoned);
}

TEST_F(ChannelTest, NewestHandlerAnswersAndTheChannelObjectMayGo) {
  host.setMethodCallHandler([](const MethodCall&, MethodResult result) { result.success("first"); });
  {
    // A second channel object of the same name on the same end replaces the handler set above. Its
    // handler stays in place after the object is destroyed at the end of this block.
    MethodChannel newer(kChannel, pair.host());
    newer.setMethodCallHandler([](const MethodCall&, MethodResult result) { result.success("second"); });
  }
  Future<EncodableValue> pending;
  {
    MethodChannel shortLived(kChannel, pair.app());
    // The future must still settle once the channel that made the call is gone, and the loop has
    // not run yet at that point.
    pending = shortLived.invokeMethod("getPlayerState");
  }
  EXPECT_EQ(settle(pending), EncodableValue("second"));
}

TEST_F(ChannelTest, ValuesTheWireCannotCarryFailCleanly) {
  // The byte 0xff cannot occur in UTF-8, so encoding the arguments fails before anything is sent.
  // The future is therefore ready without running the loop.
  auto bad = app.invokeMethod("play", std::string("\xff"));
  EXPECT_TRUE(bad.isReady());
  EXPECT_THROW(bad.get(), CodecError);

  // Here the answer cannot be encoded: 0xc3 opens a two-byte character that never ends. The host
  // reports this back as an error the caller can read.
  host.setMethodCallHandler([](const MethodCall&, MethodResult result) { result.success(std::string("\xc3")); });
  auto answer = app.invokeMethod("getPlayerState");
  try {
    settle(answer);
    FAIL() << "no error";
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.code(), "error");
    EXPECT_THAT(*e.message(), HasSubstr("UTF-8"));
  }

  // Bytes that are not a method call reach the handler's error path, not the handler.
  auto garbage = pair.app().send(kChannel, bytesOf({3, 1, 0, 0, 0, 0}));
  // The bytes hold the integer 1 and then a null, so there is no text where the method name
  // belongs. The reply is an error envelope, and decoding it throws.
  auto envelope = settle(garbage);
  EXPECT_THROW(StandardMethodCodec::instance().decodeEnvelope(envelope), PlatformException);
}

}  // namespace
}  // namespace engine
