#include "app/blocs/omr_test/omr_sheet_store.h"

#include "app/storage/keyed_serializer.h"
#include "app/storage/local_repo.h"

namespace app {

namespace {

OmrTestStore localStore() {
  return OmrTestStore{
      .updateSheet = [](models::TestOmrModel sheet) { return storage::LocalRepo::updateTestOmrModelById(std::move(sheet)); },
      .setSolution = [](models::TestOmrSolutionModel key,
                        std::string testId) { return storage::LocalRepo::setOmrTestSolution(std::move(key), std::move(testId)); },
      .getSolution = [](std::string testId) { return storage::LocalRepo::getOmrTestSolution(std::move(testId)); }};
}

OmrTestStore& current() {
  static OmrTestStore store = localStore();
  return store;
}

storage::KeyedSerializer& sheetWrites() {
  static storage::KeyedSerializer serializer;
  return serializer;
}

}  // namespace

OmrTestStore& omrTestStore() { return current(); }

void setOmrTestStoreForTesting(std::optional<OmrTestStore> store) { current() = store ? std::move(*store) : localStore(); }

engine::Future<void> storeOmrSheet(models::TestOmrModel sheet) {
  // One queue per test id; the store's update of the list is queued again below.
  std::string key = sheet.id;
  return sheetWrites().run<void>(std::move(key), [sheet = std::move(sheet)]() -> engine::Future<void> {
    auto update = current().updateSheet;
    co_await update(sheet);
  });
}

}  // namespace app
