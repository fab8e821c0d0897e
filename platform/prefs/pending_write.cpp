/*
 * Applies a queued preference write to the in-memory values, remembers what it displaced, and can
 * put that back if the commit fails. Applying fills the undo record, while taking back or
 * answering empties it, so a write can be applied again after being undone. At the end the
 * caller's future is settled or abandoned, whichever of the two types it has; a write without one
 * is passed over.
 */
#include "platform/prefs/pending_write.h"

#include <utility>

namespace platform {

namespace {

// The key a put or an erase is about.
const std::string& keyOf(const prefs_file::Write& write) {
  if (const auto* put = std::get_if<prefs_file::Put>(&write)) return put->key;
  // takeBack gets here only with a KeyBefore, which only a put or an erase records, so the write
  // is an erase if it was not a put.
  return std::get<prefs_file::Erase>(write).key;
}

}  // namespace

void PendingWrite::applyTo(PrefValues& values) {
  struct Apply {
    PrefValues& values;
    Before operator()(const prefs_file::Put& put) const {
      // try_emplace leaves an existing value alone, so it can still be moved out below. If "size"
      // holds 1, putting 2 stores 2 and records 1; if "size" is absent, the record is empty and
      // undoing erases the key.
      auto [entry, added] = values.try_emplace(put.key, put.value);
      if (added) return KeyBefore{};
      return KeyBefore{std::exchange(entry->second, put.value)};
    }
    Before operator()(const prefs_file::Erase& erase) const {
      // Extracting removes the key and hands over its value without a copy; an absent key gives an
      // empty node, recorded as no value.
      auto node = values.extract(erase.key);
      return KeyBefore{node ? std::optional<PrefValue>(std::move(node.mapped())) : std::nullopt};
    }
    // The whole map moves into the record without copying its entries, which leaves the live one
    // empty.
    Before operator()(const prefs_file::EraseAll&) const { return AllBefore{std::exchange(values, {})}; }
    Before operator()(const prefs_file::Barrier&) const { return std::monostate{}; }
  };
  before = std::visit(Apply{values}, write);
}

void PendingWrite::takeBack(PrefValues& values) {
  // The record is emptied first, so a second call with no new apply in between changes nothing.
  Before replaced = std::exchange(before, std::monostate{});
  if (auto* all = std::get_if<AllBefore>(&replaced)) {
    values = std::move(all->values);
  } else if (auto* key = std::get_if<KeyBefore>(&replaced)) {
    if (key->value)
      values.insert_or_assign(keyOf(write), std::move(*key->value));
    else
      values.erase(keyOf(write));
  }
}

void PendingWrite::answer(bool ok) {
  // What the write replaced is of no more use; the caller may hold its future for a while.
  before = std::monostate{};
  if (auto* saved = std::get_if<engine::Future<bool>::State>(&caller))
    saved->setValue(ok);
  else if (auto* flushed = std::get_if<engine::Future<void>::State>(&caller))
    flushed->setValue({});
}

void PendingWrite::abandon() {
  if (auto* saved = std::get_if<engine::Future<bool>::State>(&caller))
    saved->abandon();
  else if (auto* flushed = std::get_if<engine::Future<void>::State>(&caller))
    flushed->abandon();
}

}  // namespace platform
