/*
 * Opens, settles and closes the one store behind every LocalRepo, so a call on one object acts for
 * them all.
 */
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"

namespace app::storage {

namespace {

// The order matters: queued tasks issue writes of their own, so the queue must run empty before
// the flush, which could otherwise miss them.
engine::Future<void> settleAll() {
  co_await store::serializer().idle();
  co_await store::prefs().flush();
}

}  // namespace

engine::Future<void> LocalRepo::open() { return store::prefs().ready(); }

engine::Future<bool> LocalRepo::startedAfresh() {
  co_await store::prefs().ready();
  co_return store::prefs().damagedCopy().has_value();
}

platform::Prefs& LocalRepo::sharedPreferences() { return store::prefs(); }

engine::Future<void> LocalRepo::settle() { return settleAll(); }

void LocalRepo::closeSharedStore() { store::close(); }

void LocalRepo::remove(std::string key) { store::atOnce(store::prefs().remove(std::move(key))); }

}  // namespace app::storage
