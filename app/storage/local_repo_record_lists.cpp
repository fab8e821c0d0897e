#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/home/app_category_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/home/record_lists.h"
#include "app/models/quiz/daily_quiz_data.h"
#include "app/models/stocks/stock_company_data.h"
#include "app/models/tests/test_question_paper_response.h"
#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_title_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"
#include "engine/core/large_list.h"
#include "engine/core/worker_pool.h"

// The list caches of the catalogue and the test series: shown at once from the store while a
// fresh copy loads.
namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

template <class Record>
std::vector<Record> decodeList(const std::string& key, const std::string& text) {
  auto list = models::decodeJson(text);
  if (!list || !list->is_array()) throw models::JsonReadError(key + ": not a JSON list");
  std::vector<Record> records;
  records.reserve(list->size());
  // Handed over: a record that can keep its map shares it instead of copying its values.
  for (auto& element : *list) records.push_back(Record::fromJson(std::move(element)));
  return records;
}

// The records of a stored list, made on a worker (a catalogue is megabytes of text) and handed
// back in one move.
template <class Record>
Future<std::vector<Record>> decodeOnWorker(std::string key, std::string text) {
  auto decode = [key = std::move(key), text = std::move(text)] { return decodeList<Record>(key, text); };
  return engine::runOnWorker(std::move(decode));
}

// A read takes its turn after the key's writes, so it sees a list whose text is still being made.
template <class Record>
Future<std::vector<Record>> readList(std::string key) {
  return store::serializer().run<std::vector<Record>>(key, [key]() -> Future<std::vector<Record>> {
    auto text = co_await store::prefs().getText(key);
    if (UIHelper::isStringNOE(text)) co_return std::vector<Record>{};
    auto records = decodeOnWorker<Record>(key, std::move(*text));
    co_return co_await std::move(records);
  });
}

// The list's text is made on a worker (a catalogue is megabytes of it) from the records the
// caller shares, which are not copied here. The old list is removed and the new one written in
// one turn once the text is ready, so no read comes in between and finds no list; the key's
// serializer keeps two replacements of one list in the order they were made.
template <class Record>
Future<bool> replaceList(std::string key, engine::LargeList<Record> records, WriteCompletion completion) {
  return store::serializer().run<bool>(key, [key, records, completion]() -> Future<bool> {
    auto encode = [records] { return models::encodeJson(home::recordsJson(records.records())); };
    auto text = co_await engine::runOnWorker(std::move(encode));
    store::prefs().remove(key, WriteCompletion::held).ignore();
    co_return co_await store::prefs().set(key, std::move(text), completion);
  });
}

template <class Record>
Future<bool> replaceList(std::string key, std::vector<Record> records, WriteCompletion completion) {
  return replaceList(std::move(key), engine::LargeList<Record>(std::move(records)), completion);
}

template <class Record>
Future<std::optional<std::vector<Record>>> readListOrNone(std::string key) {
  return store::serializer().run<std::optional<std::vector<Record>>>(key, [key]() -> Future<std::optional<std::vector<Record>>> {
    auto text = co_await store::prefs().getText(key);
    if (!text) co_return std::nullopt;
    auto records = decodeOnWorker<Record>(key, std::move(*text));
    co_return co_await std::move(records);
  });
}

}  // namespace

Future<void> LocalRepo::setAllCourses(engine::LargeList<models::AllCourseData> courses) {
  return store::written(replaceList(keys::kAllCourses, std::move(courses), WriteCompletion::held));
}

Future<std::vector<models::AllCourseData>> LocalRepo::getAllCourses() {
  return readList<models::AllCourseData>(keys::kAllCourses);
}

Future<void> LocalRepo::setMyCourses(engine::LargeList<models::MyCourseData> courses) {
  return store::written(replaceList(keys::kMyCourses, std::move(courses), WriteCompletion::held));
}

Future<std::vector<models::MyCourseData>> LocalRepo::getMyCourses() {
  return readList<models::MyCourseData>(keys::kMyCourses);
}

void LocalRepo::setAllTestSeries(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kAllTestSeries, std::move(series), WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getAllTestSeries() {
  return readList<models::TestSeriesData>(keys::kAllTestSeries);
}

void LocalRepo::setMyTestSeries(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kMyTestSeries, std::move(series), WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getMyTestSeries() {
  return readList<models::TestSeriesData>(keys::kMyTestSeries);
}

void LocalRepo::setLiveTestSeries(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kLiveTestSeries, std::move(series), WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getLiveTestSeries() {
  return readList<models::TestSeriesData>(keys::kLiveTestSeries);
}

void LocalRepo::setPreviousYearPapers(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kPreviousYearPapers, std::move(series), WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getPreviousYearPapers() {
  return readList<models::TestSeriesData>(keys::kPreviousYearPapers);
}

Future<std::vector<models::TestTitleData>> LocalRepo::getAttemptedTests() {
  return readList<models::TestTitleData>(keys::kAttemptedTests);
}

Future<void> LocalRepo::addAttemptedTest(models::TestTitleData test) {
  auto tests = co_await getAttemptedTests();
  // A test taken again moves to the end rather than showing twice.
  std::erase_if(tests, [&](const models::TestTitleData& taken) { return taken.id == test.id; });
  tests.push_back(std::move(test));
  co_await store::written(replaceList(keys::kAttemptedTests, std::move(tests), WriteCompletion::held));
}

Future<void> LocalRepo::setSavedQuestions(std::vector<models::TestQuestionPaperResponse> questions) {
  return store::written(replaceList(keys::kSavedQuestions, std::move(questions), WriteCompletion::held));
}

Future<void> LocalRepo::setCourseCategories(std::vector<models::CourseCategoryData> categories) {
  return store::written(replaceList(keys::kCourseCategories, std::move(categories), WriteCompletion::held));
}

Future<std::vector<models::CourseCategoryData>> LocalRepo::getCourseCategories() {
  return readList<models::CourseCategoryData>(keys::kCourseCategories);
}

Future<void> LocalRepo::setFolderCourseCategories(std::vector<models::CourseCategoryData> categories) {
  return store::written(replaceList(keys::kFolderCourseCategories, std::move(categories), WriteCompletion::held));
}

Future<std::vector<models::CourseCategoryData>> LocalRepo::getFolderCourseCategories() {
  return readList<models::CourseCategoryData>(keys::kFolderCourseCategories);
}

Future<void> LocalRepo::setQuizUniqueExam(std::vector<models::DailyQuizData> exams) {
  return store::written(replaceList(keys::kQuizUniqueExam, std::move(exams), WriteCompletion::held));
}

Future<std::vector<models::DailyQuizData>> LocalRepo::geQuizUniqueExams() {
  return readList<models::DailyQuizData>(keys::kQuizUniqueExam);
}

Future<bool> LocalRepo::setAppCategories(std::vector<AppCategoryData> categories) {
  return replaceList(keys::kAppCategoryData, std::move(categories), WriteCompletion::saved);
}

Future<std::vector<AppCategoryData>> LocalRepo::getAppCategories() {
  return readList<AppCategoryData>(keys::kAppCategoryData);
}

Future<void> RembroviLocalRepoExt::setRembroviDashboardCourses(engine::LargeList<models::AllCourseData> courses) {
  return store::written(replaceList(keys::kRembroviDashboardCourses, std::move(courses), WriteCompletion::held));
}

Future<std::vector<models::StockCompanyData>> LocalRepo::getRecentlyViewedStocks() {
  return readList<models::StockCompanyData>(keys::kRecentlyViewedStocks);
}

Future<std::optional<std::vector<models::AllCourseData>>> RembroviLocalRepoExt::getRembroviDashboardCourses() {
  return readListOrNone<models::AllCourseData>(keys::kRembroviDashboardCourses);
}

}  // namespace app::storage
