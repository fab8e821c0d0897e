#include <algorithm>

#include "app/helpers/logging.h"
#include "app/models/test_omr/test_omr_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

// The OMR answer sheets and answer keys: a sheet is stored at every answer and every second of
// its countdown, so its updates take turns on the list's key.
namespace app::storage {

using engine::Future;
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

Future<bool> writeSheets(const std::vector<TestOmrModel>& sheets) {
  platform::TextList texts;
  texts.reserve(sheets.size());
  for (const auto& sheet : sheets) texts.push_back(sheet.toJson());
  return store::prefs().set(keys::kOmrTestData, std::move(texts), WriteCompletion::held);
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
    co_await store::written(writeSheets(sheets));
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

}  // namespace app::storage
