#include "app/blocs/omr_test/omr_sheet_store.h"

#include <map>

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

namespace {

// A copy that shares no rows with the sheet it came from.
models::TestOmrModel detachedSheet(const models::TestOmrModel& sheet) {
  models::TestOmrModel copy = sheet;
  copy.testAttempt = std::make_shared<models::TestOmrAttemptRows>(sheet.rows());
  return copy;
}

// Per test id, the sheet as the last write issued holds it.
std::map<std::string, models::TestOmrModel>& issuedSheets() {
  static std::map<std::string, models::TestOmrModel> sheets;
  return sheets;
}

models::TestOmrModel& issuedFor(const models::TestOmrModel& shown) {
  auto [at, fresh] = issuedSheets().try_emplace(shown.id);
  if (fresh) at->second = detachedSheet(shown);
  return at->second;
}

engine::Future<void> writeSheet(models::TestOmrModel sheet) {
  // One queue per test id; the store's update of the list is queued again below.
  std::string key = sheet.id;
  return sheetWrites().run<void>(std::move(key), [sheet = std::move(sheet)]() -> engine::Future<void> {
    auto update = current().updateSheet;
    try {
      co_await update(sheet);
    } catch (...) {
      // What the store holds is no longer known: the next change starts from the shown sheet.
      issuedSheets().erase(sheet.id);
      throw;
    }
  });
}

}  // namespace

engine::Future<void> storeOmrSheet(models::TestOmrModel sheet) {
  issuedSheets()[sheet.id] = detachedSheet(sheet);
  return writeSheet(detachedSheet(sheet));
}

engine::Future<void> storeOmrMark(const models::TestOmrModel& shown, std::size_t index, std::string letter, std::int64_t seconds) {
  auto& kept = issuedFor(shown);
  kept.attemptQuestion(index, std::move(letter), seconds);
  return writeSheet(detachedSheet(kept));
}

engine::Future<void> storeOmrTime(const models::TestOmrModel& shown, std::string timeRemaining) {
  auto& kept = issuedFor(shown);
  kept.timeRemaining = std::move(timeRemaining);
  return writeSheet(detachedSheet(kept));
}

void adoptOmrSheet(const models::TestOmrModel& stored) { issuedSheets()[stored.id] = detachedSheet(stored); }

}  // namespace app
