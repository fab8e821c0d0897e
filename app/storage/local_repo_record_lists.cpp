#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/home/app_category_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/home/record_lists.h"
#include "app/models/quiz/daily_quiz_data.h"
#include "app/models/stocks/stock_company_data.h"
#include "app/models/tests/test_question_paper_response.h"
#include "app/models/tests/test_series_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

// The list caches of the catalogue and the test series: shown at once from the store while a
// fresh copy loads.
namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

template <class Record>
std::vector<Record> decodeList(const std::string& key, const std::string& text) {
  const auto list = models::decodeJson(text);
  if (!list || !list->is_array()) throw models::JsonReadError(key + ": not a JSON list");
  std::vector<Record> records;
  records.reserve(list->size());
  for (const auto& element : *list) records.push_back(Record::fromJson(element));
  return records;
}

template <class Record>
Future<std::vector<Record>> readList(std::string key) {
  auto text = co_await store::prefs().getText(key);
  if (UIHelper::isStringNOE(text)) co_return std::vector<Record>{};
  co_return decodeList<Record>(key, *text);
}

// Removing first and writing in the same turn: no read can come in between and find no list.
template <class Record>
Future<bool> replaceList(std::string key, const std::vector<Record>& records, WriteCompletion completion) {
  store::prefs().remove(key, WriteCompletion::held).ignore();
  return store::writeJson(std::move(key), home::recordsJson(records), completion);
}

template <class Record>
Future<std::optional<std::vector<Record>>> readListOrNone(std::string key) {
  auto text = co_await store::prefs().getText(key);
  if (!text) co_return std::nullopt;
  co_return decodeList<Record>(key, *text);
}

}  // namespace

Future<void> LocalRepo::setAllCourses(std::vector<models::AllCourseData> courses) {
  return store::written(replaceList(keys::kAllCourses, courses, WriteCompletion::held));
}

Future<std::vector<models::AllCourseData>> LocalRepo::getAllCourses() {
  return readList<models::AllCourseData>(keys::kAllCourses);
}

Future<void> LocalRepo::setMyCourses(std::vector<models::MyCourseData> courses) {
  return store::written(replaceList(keys::kMyCourses, courses, WriteCompletion::held));
}

Future<std::vector<models::MyCourseData>> LocalRepo::getMyCourses() {
  return readList<models::MyCourseData>(keys::kMyCourses);
}

void LocalRepo::setAllTestSeries(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kAllTestSeries, series, WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getAllTestSeries() {
  return readList<models::TestSeriesData>(keys::kAllTestSeries);
}

void LocalRepo::setMyTestSeries(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kMyTestSeries, series, WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getMyTestSeries() {
  return readList<models::TestSeriesData>(keys::kMyTestSeries);
}

void LocalRepo::setLiveTestSeries(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kLiveTestSeries, series, WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getLiveTestSeries() {
  return readList<models::TestSeriesData>(keys::kLiveTestSeries);
}

void LocalRepo::setPreviousYearPapers(std::vector<models::TestSeriesData> series) {
  store::atOnce(replaceList(keys::kPreviousYearPapers, series, WriteCompletion::held));
}

Future<std::vector<models::TestSeriesData>> LocalRepo::getPreviousYearPapers() {
  return readList<models::TestSeriesData>(keys::kPreviousYearPapers);
}

Future<void> LocalRepo::setSavedQuestions(std::vector<models::TestQuestionPaperResponse> questions) {
  return store::written(store::writeJson(keys::kSavedQuestions, home::recordsJson(questions), WriteCompletion::held));
}

Future<void> LocalRepo::setCourseCategories(std::vector<models::CourseCategoryData> categories) {
  return store::written(replaceList(keys::kCourseCategories, categories, WriteCompletion::held));
}

Future<std::vector<models::CourseCategoryData>> LocalRepo::getCourseCategories() {
  return readList<models::CourseCategoryData>(keys::kCourseCategories);
}

Future<void> LocalRepo::setFolderCourseCategories(std::vector<models::CourseCategoryData> categories) {
  return store::written(replaceList(keys::kFolderCourseCategories, categories, WriteCompletion::held));
}

Future<std::vector<models::CourseCategoryData>> LocalRepo::getFolderCourseCategories() {
  return readList<models::CourseCategoryData>(keys::kFolderCourseCategories);
}

Future<void> LocalRepo::setQuizUniqueExam(std::vector<models::DailyQuizData> exams) {
  return store::written(replaceList(keys::kQuizUniqueExam, exams, WriteCompletion::held));
}

Future<std::vector<models::DailyQuizData>> LocalRepo::geQuizUniqueExams() {
  return readList<models::DailyQuizData>(keys::kQuizUniqueExam);
}

Future<bool> LocalRepo::setAppCategories(std::vector<AppCategoryData> categories) {
  return replaceList(keys::kAppCategoryData, categories, WriteCompletion::saved);
}

Future<std::vector<AppCategoryData>> LocalRepo::getAppCategories() {
  return readList<AppCategoryData>(keys::kAppCategoryData);
}

Future<void> RembroviLocalRepoExt::setRembroviDashboardCourses(std::vector<models::AllCourseData> courses) {
  return store::written(store::writeJson(keys::kRembroviDashboardCourses, home::recordsJson(courses), WriteCompletion::held));
}

Future<std::vector<models::StockCompanyData>> LocalRepo::getRecentlyViewedStocks() {
  return readList<models::StockCompanyData>(keys::kRecentlyViewedStocks);
}

Future<std::optional<std::vector<models::AllCourseData>>> RembroviLocalRepoExt::getRembroviDashboardCourses() {
  return readListOrNone<models::AllCourseData>(keys::kRembroviDashboardCourses);
}

}  // namespace app::storage
