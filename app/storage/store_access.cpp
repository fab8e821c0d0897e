/*
 * Owns the state that the storage code shares: the store handle, the serializer and the installed
 * services. Each is a function-local static, built at first use, so no other static's start order
 * matters. The remaining functions wrap reads and writes on that handle and differ in what they
 * tell the caller of a failure.
 */
#include "app/storage/store_access.h"

#include <memory>

#include "app/storage/kept_writes.h"
#include "platform/paths/app_paths.h"

namespace app::storage {

namespace {

std::shared_ptr<platform::Prefs>& sharedHandle() {
  static std::shared_ptr<platform::Prefs> handle;
  return handle;
}

LocalRepoServices& services() {
  static LocalRepoServices installed;
  return installed;
}

}  // namespace

// Replaces the whole set: a service left empty in a later call is no longer installed.
void installLocalRepoServices(LocalRepoServices installed) { services() = std::move(installed); }
const LocalRepoServices& localRepoServices() { return services(); }

namespace store {

// Opens the store when there is no handle, so a call after close() opens it again. The reference
// is borrowed from the handle and should not be kept across close().
platform::Prefs& prefs() {
  auto& handle = sharedHandle();
  if (!handle) handle = platform::Prefs::open([] { return platform::paths::dataDir() / "preferences.sqlite3"; });
  return *handle;
}

KeyedSerializer& serializer() {
  static KeyedSerializer instance;
  return instance;
}

void close() { sharedHandle().reset(); }

engine::Future<std::string> textOrEmpty(std::string key) {
  auto text = co_await prefs().getText(std::move(key));
  co_return text.value_or("");
}

// Not a coroutine: the JSON is encoded before the call returns, so the value may be a temporary.
engine::Future<bool> writeJson(std::string key, const models::Json& value, platform::WriteCompletion completion) {
  return prefs().set(std::move(key), models::encodeJson(value), completion);
}

engine::Future<void> written(engine::Future<bool> write) { co_await std::move(write); }

engine::Future<void> committed(engine::Future<bool> write) {
  const bool saved = co_await std::move(write);
  if (!saved) throw NotKeptError();
}

void atOnce(engine::Future<bool> write) { write.ignore(); }

}  // namespace store
}  // namespace app::storage
