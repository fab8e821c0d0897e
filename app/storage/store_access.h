#pragma once

// The one store handle that every LocalRepo shares, and the reading rules of its values. Only
// for the storage .cpp files: it includes the JSON library.

#include <optional>
#include <string>

#include "app/helpers/empty_tests.h"
#include "app/models/json.h"
#include "app/storage/keyed_serializer.h"
#include "app/storage/local_repo_services.h"
#include "engine/core/future.h"
#include "platform/prefs/prefs.h"

namespace app::storage::store {

// Opened by the first operation of the run, in the app's data folder.
platform::Prefs& prefs();
KeyedSerializer& serializer();
void close();

engine::Future<std::string> textOrEmpty(std::string key);

// A record stored as JSON text. Blank, malformed, or a map its record refuses: no value.
template <class Record>
std::optional<Record> decodeRecord(const std::optional<std::string>& text) {
  if (UIHelper::isStringNOE(text)) return std::nullopt;
  auto json = models::decodeJson(*text);
  if (!json) return std::nullopt;
  try {
    return Record::fromJson(std::move(*json));
  } catch (const models::JsonReadError&) {
    return std::nullopt;
  } catch (const models::Json::exception&) {
    return std::nullopt;
  }
}

template <class Record>
engine::Future<std::optional<Record>> readRecord(std::string key) {
  auto text = co_await prefs().getText(std::move(key));
  co_return decodeRecord<Record>(text);
}

engine::Future<bool> writeJson(std::string key, const models::Json& value, platform::WriteCompletion completion);

// Completes when the write does (held or saved, as it was issued), dropping its success flag;
// the failure of the store's opening still reaches the caller.
engine::Future<void> written(engine::Future<bool> write);
// Completes once a saved write is in the file; one that is not fails with NotKeptError. For
// what a student enters: it is kept before it is shown.
engine::Future<void> committed(engine::Future<bool> write);
// Writes whose callers do not wait ("at once"): nothing reaches the caller.
void atOnce(engine::Future<bool> write);

}  // namespace app::storage::store
