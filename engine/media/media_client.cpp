/*
 * Gives each media controller a host object of its own, made on first use. invoke() passes through
 * ensureCreated(), which asks the kind channel for a playerId, and then calls the channel named by
 * that id; host events return on that same channel through Core::listen(). Core is shared with the
 * coroutines, so a call under way can finish after its MediaClient is gone. Disposing clears id
 * and tells the host once.
 */
#include "engine/media/media_client.h"

#include <vector>

#include "engine/codec/method_channel.h"
#include "engine/media/media_channels.h"

namespace engine::media {

namespace {

BinaryMessenger*& boundMessenger() {
  static BinaryMessenger* messenger = nullptr;
  return messenger;
}

}  // namespace

void useMediaMessenger(BinaryMessenger* messenger) { boundMessenger() = messenger; }
BinaryMessenger* mediaMessenger() { return boundMessenger(); }

struct MediaClient::Core {
  std::string kind;
  BinaryMessenger* messenger = nullptr;
  std::optional<std::int64_t> id;
  bool creating = false;
  bool disposed = false;
  std::vector<Completer<void>> waiting;
  EventHandler handler;

  // Needs both id and messenger: kind "k" and id 3 give the channel "k/3".
  MethodChannel ownChannel() const { return MethodChannel(playerChannel(kind, *id), *messenger); }

  void listen(const std::shared_ptr<Core>& self) {
    // Weak, so the handler registered on the messenger does not keep Core alive.
    ownChannel().setMethodCallHandler([weak = std::weak_ptr<Core>(self)](const MethodCall& call, MethodResult result) {
      auto core = weak.lock();
      if (!core || call.method != "event") return result.notImplemented();
      const EncodableValue* name = call.arguments.find("event");
      if (core->handler && name && name->asString()) core->handler(*name->asString(), call.arguments);
      result.success();
    });
  }

  // Tells the host to drop the object; nobody waits for it.
  void release() {
    // Skipped when nothing was made, or when there is no event loop to carry the call.
    if (!id || !messenger || !EventLoop::currentOrNull()) return;
    ownChannel().setMethodCallHandler({});
    MethodChannel(kind, *messenger).invokeMethod("dispose", EncodableMap{{"playerId", *id}}).ignore();
    id.reset();
  }
};

namespace {

PlatformException disposedError() { return PlatformException("DISPOSED", "The player was disposed"); }

Future<void> ensureCreated(std::shared_ptr<MediaClient::Core> core) {
  if (core->disposed) throw disposedError();
  if (core->id) co_return;
  if (!core->messenger) {
    throw MissingPluginException("No implementation found for method create on channel " + core->kind);
  }
  if (core->creating) {
    // Callers that come while the host object is being made wait here for that one answer, so only
    // one is made.
    Completer<void> waiter;
    core->waiting.push_back(waiter);
    co_await waiter.future();
    co_return;
  }
  core->creating = true;
  std::exception_ptr failure;
  EncodableValue answer;
  try {
    answer = co_await MethodChannel(core->kind, *core->messenger).invokeMethod(std::string("create"));
  } catch (...) {
    // Kept rather than thrown on, because the waiters must get the same failure first.
    failure = std::current_exception();
  }
  // Reset on failure too; with id still empty, the next call tries again.
  core->creating = false;
  const EncodableValue* id = answer.find("playerId");
  if (!failure && !(id && id->asInt())) {
    failure = std::make_exception_ptr(PlatformException("MEDIA_ERROR", "The host made no player"));
  }
  if (!failure) {
    core->id = *id->asInt();
    core->listen(core);
    // Disposed while it was being made.
    if (core->disposed) {
      core->release();
      failure = std::make_exception_ptr(disposedError());
    }
  }
  // The list is emptied before it is walked, so a caller that adds a waiter during completion does
  // not change it mid-loop.
  for (auto& waiter : std::exchange(core->waiting, {})) {
    if (failure) {
      waiter.completeError(failure);
    } else {
      waiter.complete();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

Future<EncodableValue> invokeOn(std::shared_ptr<MediaClient::Core> core, std::string method, EncodableValue arguments) {
  co_await ensureCreated(core);
  // Checked again, since dispose() may have run while this was suspended.
  if (core->disposed || !core->id) throw disposedError();
  co_return co_await core->ownChannel().invokeMethod(std::move(method), std::move(arguments));
}

Future<void> disposeOnHost(MethodChannel channel, std::int64_t playerId) {
  EncodableMap arguments{{"playerId", playerId}};
  co_await channel.invokeMethod(std::string("dispose"), std::move(arguments));
}

}  // namespace

MediaClient::MediaClient(std::string kind, BinaryMessenger* messenger) : core_(std::make_shared<Core>()) {
  core_->kind = std::move(kind);
  // Read once here, so useMediaMessenger() has to run before a client is built with null.
  core_->messenger = messenger ? messenger : mediaMessenger();
}

MediaClient::~MediaClient() {
  core_->handler = {};
  // Set before release(): a creation still waiting holds Core, sees this when it resumes and
  // releases the new object itself.
  core_->disposed = true;
  core_->release();
}

std::optional<std::int64_t> MediaClient::id() const { return core_->id; }
bool MediaClient::disposed() const { return core_->disposed; }
void MediaClient::setEventHandler(EventHandler handler) { core_->handler = std::move(handler); }

Future<EncodableValue> MediaClient::invoke(std::string method, EncodableValue arguments) {
  return invokeOn(core_, std::move(method), std::move(arguments));
}

Future<void> MediaClient::dispose() {
  core_->handler = {};
  if (core_->disposed) return Future<void>::ready();
  core_->disposed = true;
  if (!core_->id) return Future<void>::ready();  // none yet, or one being made (released when it arrives)
  const std::int64_t id = *core_->id;
  // ownChannel() needs id, so the handler goes first; clearing id then keeps the destructor's
  // release() from sending a second "dispose".
  core_->ownChannel().setMethodCallHandler({});
  core_->id.reset();
  return disposeOnHost(MethodChannel(core_->kind, *core_->messenger), id);
}

Future<void> sendCommand(std::shared_ptr<void> /*owner, kept alive in the frame*/, MediaClient* client, std::string method, EncodableValue arguments) {
  co_await client->invoke(std::move(method), std::move(arguments));
}

Future<std::optional<Duration>> askPosition(std::shared_ptr<void> /*owner, kept alive in the frame*/, MediaClient* client) {
  const EncodableValue answer = co_await client->invoke("position");
  auto ms = answer.asInt();
  // An answer that is not an integer means no position is known.
  if (!ms) co_return std::nullopt;
  co_return Duration(std::chrono::milliseconds(*ms));
}

}  // namespace engine::media
