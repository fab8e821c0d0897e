/*
 * Keeps two lists of download records as JSON text in the preferences, one for videos and one for
 * PDFs. A change enters through inTurn, which queues it under the list's key, and inside that turn
 * decodes the text into entries, edits them and writes the full array back. Lookups read outside
 * the queue, so they see what was last stored and can miss a change still waiting for its turn.
 * The queue is shared by the whole process, and a DownloadList object holds no state of its own.
 */
#include "app/helpers/downloads/download_list.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "app/helpers/empty_tests.h"
#include "app/models/json.h"
#include "app/storage/keyed_serializer.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "platform/prefs/prefs.h"

namespace app {

using engine::Future;
using models::DownloadObject;
using models::Json;

namespace {

// inTurn and idle have to meet in the same instance: a second serializer would not know of work
// queued in the first.
storage::KeyedSerializer& serializer() {
  static storage::KeyedSerializer instance;
  return instance;
}

// One stored element: the record when it reads, and the element as stored either way.
struct Entry {
  // Written back only when `record` is empty, so an entry added in code can leave it as a null
  // value.
  Json stored;
  std::optional<DownloadObject> record;
};
using Entries = std::vector<Entry>;

// Text that is not a JSON array throws, which ends a change before its write and leaves the stored
// text as it was, instead of replacing it with an empty list.
Entries decode(const std::string& text) {
  auto json = models::decodeJson(text);
  if (!json || !json->is_array()) throw std::runtime_error("The stored download list is not a list");
  Entries entries;
  for (auto& element : *json) {
    Entry entry{element, std::nullopt};
    try {
      // A misfit element leaves `record` empty but still takes its place in the list, so the order
      // of entries survives a rewrite.
      entry.record = DownloadObject::fromJson(element);
    } catch (const models::JsonReadError&) {
    } catch (const Json::exception&) {
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Absent when the key was never stored.
Future<std::optional<Entries>> read(std::string key) {
  auto text = co_await storage::LocalRepo::sharedPreferences().getText(std::move(key));
  if (!text) co_return std::nullopt;
  // Stored blank text is an empty list, not a missing one: removeById goes on with it, but throws
  // on nullopt.
  if (UIHelper::isStringNOE(text)) co_return Entries{};
  co_return decode(*text);
}

// The entries are held by reference across the wait, so a caller has to await the result while its
// own list is alive.
Future<void> write(std::string key, const Entries& entries) {
  Json list = Json::array();
  for (const auto& entry : entries) list.push_back(entry.record ? entry.record->toJsonfromDownloadObject() : entry.stored);
  co_await storage::LocalRepo::sharedPreferences().set(std::move(key), models::encodeJson(list), platform::WriteCompletion::held);
}

// T is named by the caller, since it cannot be deduced from a lambda. The work must not await
// another inTurn on the same key, as it would then wait for itself.
template <class T>
Future<T> inTurn(const char* key, std::function<Future<T>()> work) {
  return serializer().run<T>(key, std::move(work));
}

// Expects to run inside the caller's turn. With the ids a, b, a stored, removing a leaves b; an id
// that matches nothing still rewrites the list and succeeds.
Future<void> removeById(std::string key, std::string id) {
  auto entries = co_await read(key);
  if (!entries) throw std::runtime_error("No download list is stored");
  std::erase_if(*entries, [&](const Entry& entry) { return entry.record && entry.record->id == id; });
  co_await write(std::move(key), *entries);
}

// A list that was never stored gives an empty map here, where the changes by removeById and
// updateLocalData fail.
Future<std::map<std::string, DownloadObject>> byLink(std::string key) {
  auto entries = co_await read(std::move(key));
  std::map<std::string, DownloadObject> map;
  if (!entries) co_return map;
  for (auto& entry : *entries)
    if (entry.record) map.insert_or_assign(entry.record->downloadLink, std::move(*entry.record));
  co_return map;
}

}  // namespace

Future<bool> DownloadList::downloadVideo(DownloadObject record) {
  // The test for the id and the append share one turn, so two overlapping calls with the same id
  // cannot both append. The lambda is a coroutine that reads `record` from its closure after a
  // wait, so the function object must live until the work ends.
  return inTurn<bool>(storage::keys::kDownloadVideoList, [record = std::move(record)]() -> Future<bool> {
    // A list that was never stored starts out empty, and the first record creates it.
    auto entries = (co_await read(storage::keys::kDownloadVideoList)).value_or(Entries{});
    for (const auto& entry : entries)
      if (entry.record && entry.record->id == record.id) co_return false;
    entries.push_back({Json(), record});
    co_await write(storage::keys::kDownloadVideoList, entries);
    co_return true;
  });
}

Future<void> DownloadList::downloadPdf(DownloadObject record) {
  return inTurn<void>(storage::keys::kDownloadPdfList, [record = std::move(record)]() -> Future<void> {
    auto entries = (co_await read(storage::keys::kDownloadPdfList)).value_or(Entries{});
    // The link decides, not the id: two PDFs with one id and different links are both kept, and
    // removePdf with that id later drops both.
    for (const auto& entry : entries)
      if (entry.record && entry.record->downloadLink == record.downloadLink) co_return;
    entries.push_back({Json(), record});
    co_await write(storage::keys::kDownloadPdfList, entries);
  });
}

Future<bool> DownloadList::notAlreadyDownloaded(std::string id, std::string kind) {
  const char* key = kind == "VIDEO" ? storage::keys::kDownloadVideoList : storage::keys::kDownloadPdfList;
  // Read without a turn, so the answer can be out of date once the caller acts on it;
  // downloadVideo therefore repeats the id test within its own turn.
  auto entries = co_await read(key);
  if (!entries) co_return true;
  for (const auto& entry : *entries)
    if (entry.record && entry.record->id == id) co_return false;
  co_return true;
}

Future<void> DownloadList::removeVideo(std::string id) {
  // The id is passed by value into removeById, so that coroutine does not depend on this closure
  // after the call.
  return inTurn<void>(storage::keys::kDownloadVideoList, [id = std::move(id)] { return removeById(storage::keys::kDownloadVideoList, id); });
}

Future<void> DownloadList::removePdf(std::string id) {
  return inTurn<void>(storage::keys::kDownloadPdfList, [id = std::move(id)] { return removeById(storage::keys::kDownloadPdfList, id); });
}

Future<std::map<std::string, DownloadObject>> DownloadList::getDownloadedVideosData() {
  return byLink(storage::keys::kDownloadVideoList);
}

Future<std::map<std::string, DownloadObject>> DownloadList::getDownloadedpdfData() { return byLink(storage::keys::kDownloadPdfList); }

Future<void> DownloadList::idle() { return serializer().idle(); }

namespace downloads_card {

Future<bool> updateLocalData(DownloadObject record) {
  // A type other than "PDF" selects the video list.
  const char* key = record.type == "PDF" ? storage::keys::kDownloadPdfList : storage::keys::kDownloadVideoList;
  return inTurn<bool>(key, [key, record = std::move(record)]() -> Future<bool> {
    auto entries = co_await read(key);
    if (!entries) throw std::runtime_error("No download list is stored");
    // Stops at the first entry with the link; a later duplicate stays unchanged.
    auto twin = std::find_if(entries->begin(), entries->end(),
                             [&](const Entry& entry) { return entry.record && entry.record->downloadLink == record.downloadLink; });
    if (twin == entries->end()) throw std::runtime_error("The download is not in its list");
    // Only completion and the playlist path are carried over; other fields that differ in the
    // passed record are not stored.
    twin->record->markAsComplete();
    if (!UIHelper::isStringNOE(record.m3u8Path)) twin->record->m3u8Path = record.m3u8Path;
    co_await write(key, *entries);
    co_return true;
  });
}

}  // namespace downloads_card

}  // namespace app
