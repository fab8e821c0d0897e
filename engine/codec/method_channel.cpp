/*
 * Carries method calls over a binary messenger in both directions. An outgoing call is encoded and
 * sent under the channel's name, then a coroutine awaits the reply bytes and turns them into a
 * value or an exception. An incoming message is decoded and passed to the handler with a
 * MethodResult, whose copies share one reply callback and one answered flag. Zero reply bytes
 * stand for "not implemented" on both ends.
 */
#include "engine/codec/method_channel.h"

#include "engine/codec/byte_buffer.h"

namespace engine {

namespace {

const StandardMethodCodec& codec() { return StandardMethodCodec::instance(); }

MissingPluginException missingMethod(const std::string& channel, const std::string& method) {
  return MissingPluginException("No implementation found for method " + method + " on channel " + channel);
}

// The strings are taken by value because the coroutine may resume after the channel and the
// caller's arguments are gone.
Future<EncodableValue> answerOf(std::string channel, std::string method, Future<Bytes> pending) {
  Bytes reply;
  try {
    reply = co_await std::move(pending);
  } catch (const MissingPluginException&) {
    throw missingMethod(channel, method);
  }
  // An envelope has at least its kind byte, so zero bytes can't be confused with one;
  // decodeEnvelope would fail reading that byte.
  if (reply.empty()) throw missingMethod(channel, method);
  co_return codec().decodeEnvelope(reply);
}

// An answer the wire cannot carry (text that is not UTF-8) still gets the caller an answer.
template <class Encode>
Bytes encodeOrReportError(Encode encode) {
  try {
    return encode();
  } catch (const CodecError& e) {
    return codec().encodeErrorEnvelope("error", e.what());
  }
}

}  // namespace

MethodResult::MethodResult(BinaryReply reply) : state_(std::make_shared<State>(State{std::move(reply)})) {}

void MethodResult::answer(Bytes envelope) const {
  if (state_->answered) return;
  // Set before the callback runs, so anything it triggers that answers again returns early.
  state_->answered = true;
  auto reply = std::move(state_->reply);
  reply(std::move(envelope));
}

void MethodResult::success(const EncodableValue& result) const {
  if (!answered()) answer(encodeOrReportError([&] { return codec().encodeSuccessEnvelope(result); }));
}

void MethodResult::error(const std::string& code, const std::optional<std::string>& message,
                         const EncodableValue& details) const {
  if (!answered()) answer(encodeOrReportError([&] { return codec().encodeErrorEnvelope(code, message, details); }));
}

void MethodResult::notImplemented() const { answer({}); }

MethodChannel::MethodChannel(std::string name, BinaryMessenger& messenger)
    : name_(std::move(name)), messenger_(&messenger) {}

Future<EncodableValue> MethodChannel::invokeMethod(std::string method, EncodableValue arguments) const {
  Future<Bytes> pending;
  try {
    // The method name is copied here because answerOf needs it for its error text. A failure to
    // encode or send becomes a failed future, giving callers one place to handle errors.
    pending = messenger_->send(name_, codec().encodeMethodCall({method, std::move(arguments)}));
  } catch (...) {
    return Future<EncodableValue>::failed(std::current_exception());
  }
  return answerOf(name_, std::move(method), std::move(pending));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const {
  if (!handler) {
    messenger_->removeMessageHandler(name_);
    return;
  }
  messenger_->setMessageHandler(name_, [handler = std::move(handler)](Bytes message, BinaryReply reply) {
    // Built before decoding, so a malformed message is answered with an error too. If the handler
    // answers and then throws, the answer from the catch block is ignored.
    MethodResult result(std::move(reply));
    try {
      handler(codec().decodeMethodCall(message), result);
    } catch (const PlatformException& e) {
      result.error(e.code(), e.message(), e.details());
    } catch (const MissingPluginException&) {
      result.notImplemented();
    } catch (const std::exception& e) {
      result.error("error", e.what());
    } catch (...) {
      result.error("error", "unknown error");
    }
  });
}

}  // namespace engine
