#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/helpers/logging.h"
#include "app/models/test_omr/test_omr_model.h"
#include "app/storage/kept_attempts.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

// What a student's attempts keep on the device: the OMR answer sheets and answer keys (a sheet is
// stored at every answer and every second of its countdown, so its updates take turns on the
// list's key) and the kept attempts of the other tests.
namespace app::storage {

using engine::Future;
using models::Json;
using models::TestOmrModel;
using platform::WriteCompletion;

namespace {

std::string solutionKey(const std::string& testId) { return std::string(keys::kOmrResult) + "-" + testId; }

std::vector<TestOmrModel> readSheets(const std::vector<std::string>& texts) {
  std::vector<TestOmrModel> sheets;
  sheets.reserve(texts.size());
  for (const auto& text : texts) sheets.push_back(TestOmrModel::fromJson(text));
  return sheets;
}

Future<bool> writeSheets(const std::vector<TestOmrModel>& sheets, WriteCompletion completion = WriteCompletion::held) {
  platform::TextList texts;
  texts.reserve(sheets.size());
  for (const auto& sheet : sheets) texts.push_back(sheet.toJson());
  return store::prefs().set(keys::kOmrTestData, std::move(texts), completion);
}

}  // namespace

Future<std::vector<TestOmrModel>> LocalRepo::getTestOMRModelsList() {
  return store::serializer().run<std::vector<TestOmrModel>>(keys::kOmrTestData, []() -> Future<std::vector<TestOmrModel>> {
    const auto texts = co_await store::prefs().getTextList(keys::kOmrTestData);
    if (!texts) co_return std::vector<TestOmrModel>{};
    co_return readSheets(*texts);
  });
}

Future<void> LocalRepo::saveTestOMRModelsList(std::vector<TestOmrModel> sheets) {
  return store::serializer().run<void>(keys::kOmrTestData, [sheets = std::move(sheets)]() -> Future<void> {
    co_await store::written(writeSheets(sheets));
  });
}

Future<void> LocalRepo::updateTestOmrModelById(TestOmrModel sheet) {
  return store::serializer().run<void>(keys::kOmrTestData, [sheet = std::move(sheet)]() -> Future<void> {
    const auto texts = co_await store::prefs().getTextList(keys::kOmrTestData);
    std::vector<TestOmrModel> sheets;
    for (const auto& text : texts.value_or(platform::TextList{})) {
      // An entry that cannot be read can never be resumed or shown; keeping it would leave
      // every later read of the list failing.
      try {
        sheets.push_back(TestOmrModel::fromJson(text));
      } catch (const models::JsonReadError& e) {
        dLog(std::string("Dropping an unreadable OMR sheet: ") + e.what());
      }
    }
    std::erase_if(sheets, [&](const TestOmrModel& stored) { return stored.id == sheet.id; });
    sheets.push_back(sheet);
    // The marks on it are shown as taken once this completes: it waits for the file.
    co_await store::committed(writeSheets(sheets, WriteCompletion::saved));
  });
}

Future<bool> LocalRepo::setOmrTestSolution(models::TestOmrSolutionModel key, std::string testId) {
  return store::writeJson(solutionKey(testId), key.toJson(), WriteCompletion::saved);
}

Future<std::optional<models::TestOmrSolutionModel>> LocalRepo::getOmrTestSolution(std::string testId) {
  const auto text = co_await store::prefs().getText(solutionKey(testId));
  if (UIHelper::isStringNOE(text)) co_return std::nullopt;
  const auto json = models::decodeJson(*text);
  if (!json) throw models::JsonReadError("OMR answer key: not JSON");
  co_return models::TestOmrSolutionModel::fromJson(*json);
}

// ---- kept attempts

namespace {

constexpr const char* kKeptAttempt = "KEPT_ATTEMPT";

Future<std::string> keptKeyOf(std::string item) {
  const std::string userId = co_await LocalRepo().getUserId();
  co_return std::string(kKeptAttempt) + "-" + userId + "-" + item;
}

// A write waiting for its turn takes the newer records of its item as they come: a burst of
// changes (the second hand, quick taps) costs two writes, and every one of them is kept by the
// write that lands.
struct PendingKeep {
  Json record;
  engine::Completer<void> done;
};

std::map<std::string, std::shared_ptr<PendingKeep>>& pendingKeeps() {
  static std::map<std::string, std::shared_ptr<PendingKeep>> pending;
  return pending;
}

}  // namespace

Future<void> keepAttempt(std::string item, Json record) {
  std::string turn = std::string(kKeptAttempt) + "-" + item;
  if (auto waiting = pendingKeeps().find(turn); waiting != pendingKeeps().end()) {
    waiting->second->record = std::move(record);
    return waiting->second->done.future();
  }
  auto pending = std::make_shared<PendingKeep>(PendingKeep{.record = std::move(record)});
  pendingKeeps()[turn] = pending;
  store::serializer()
      .run<void>(turn,
                 [turn, item = std::move(item), pending]() -> Future<void> {
                   pendingKeeps().erase(turn);  // from here on a change waits for the next write
                   try {
                     const std::string key = co_await keptKeyOf(item);
                     co_await store::committed(store::prefs().set(key, pending->record.dump(), platform::WriteCompletion::saved));
                   } catch (...) {
                     pending->done.completeError(std::current_exception());
                     co_return;
                   }
                   pending->done.complete();
                 })
      .ignore();
  return pending->done.future();
}

Future<std::optional<Json>> getKeptAttempt(std::string item) {
  std::string turn = std::string(kKeptAttempt) + "-" + item;
  return store::serializer().run<std::optional<Json>>(std::move(turn), [item = std::move(item)]() -> Future<std::optional<Json>> {
    const std::string key = co_await keptKeyOf(item);
    const auto text = co_await store::prefs().getText(key);
    if (!text) co_return std::nullopt;
    auto record = models::decodeJson(*text);
    if (!record || !record->is_object()) co_return std::nullopt;
    co_return std::move(*record);
  });
}

Future<void> dropKeptAttempt(std::string item) {
  std::string turn = std::string(kKeptAttempt) + "-" + item;
  return store::serializer().run<void>(std::move(turn), [item = std::move(item)]() -> Future<void> {
    const std::string key = co_await keptKeyOf(item);
    co_await store::written(store::prefs().remove(key, platform::WriteCompletion::saved));
  });
}

}  // namespace app::storage
