/*
 * Writes record lists to the store and checks what comes back and what lies on disk. A test saves
 * through repo_ or the static calls, then reads either at once or after restart(), which lets
 * pending writes finish and closes the shared store, so the next read must come from the file.
 * rowsOnDisk() goes past the store to the SQLite table and so pins the key names and the stored
 * text. Where a reader has to meet blank or malformed text, the test puts it in raw through
 * sharedPreferences().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/catalogue/course_category_data.h"
#include "app/models/home/app_category_data.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/quiz/daily_quiz_data.h"
#include "app/models/json.h"
#include "app/models/tests/test_question_paper_response.h"
#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_title_data.h"
#include "tests/app/storage/store_fixture.h"

namespace {

using app::models::AllCourseData;
using app::models::Json;
using app::models::JsonReadError;
using app::models::TestSeriesData;
using app::storage::LocalRepo;
using app::storage::RembroviLocalRepoExt;
using storage_test::StoreTest;

AllCourseData course(const char* id) { return AllCourseData::fromJson(Json{{"id", id}, {"api_url", ""}}); }
TestSeriesData series(const char* id) { return TestSeriesData::fromJson(Json{{"id", id}}); }

TEST_F(StoreTest, CourseListsAreReplacedWholeAndReadBackInOrder) {
  EXPECT_TRUE(await(repo_.getAllCourses()).empty());
  await(repo_.setAllCourses({course("1"), course("2")}));
  auto courses = await(repo_.getAllCourses());
  ASSERT_EQ(courses.size(), 2u);
  EXPECT_EQ(courses[1].id.json(), "2");
  EXPECT_FALSE(courses[0].linkedApiUrl) << "the linked address is not stored";
  // Saving an empty list keeps the row and writes "[]" into it; the two earlier courses are
  // replaced, not merged.
  await(repo_.setAllCourses({}));
  EXPECT_EQ(rowsOnDisk().at("ALL_COURSES"), "[]");

  // is_paid goes in as the number 1 and has to come back as a number after the restart, not as the
  // text "1".
  await(repo_.setMyCourses({app::models::MyCourseData::fromJson(Json{{"id", "11"}, {"is_paid", 1}})}));
  restart();
  auto mine = await(repo_.getMyCourses());
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].isPaid.json(), 1);
}

TEST_F(StoreTest, AListSharedWithTheStoreIsWrittenWholeWhenItsHolderLetsGoFirst) {
  // The list sits behind a unique_ptr so that the test can destroy it while the write is still
  // unawaited. The pending write must hold on to the 300 records itself; a mere reference to the
  // caller's list would dangle after reset().
  auto shown = std::make_unique<engine::LargeList<AllCourseData>>(std::vector<AllCourseData>(300, course("9")));
  auto written = repo_.setAllCourses(*shown);
  shown.reset();
  await(std::move(written));
  restart();
  auto courses = await(repo_.getAllCourses());
  ASSERT_EQ(courses.size(), 300u);
  EXPECT_EQ(courses.back().id.json(), "9");
}

TEST_F(StoreTest, TestSeriesListsAreSeenByTheNextReadWithoutWaiting) {
  // None of these four futures is awaited. The reads below must still queue behind the writes
  // issued before them.
  repo_.setAllTestSeries({series("51")});
  repo_.setMyTestSeries({series("52"), series("53")});
  repo_.setLiveTestSeries({});
  repo_.setPreviousYearPapers({series("54")});
  EXPECT_EQ(await(repo_.getAllTestSeries()).at(0).id.json(), "51");
  EXPECT_EQ(await(repo_.getMyTestSeries()).size(), 2u);
  EXPECT_TRUE(await(repo_.getLiveTestSeries()).empty());
  EXPECT_EQ(await(repo_.getPreviousYearPapers()).size(), 1u);
  // rowsOnDisk() settles first, so all four writes are in the table by now. The empty live list
  // has a row too.
  const auto rows = rowsOnDisk();
  for (const char* key : {"ALL_TEST_SERIES", "MY_TEST_SERIES", "LIVE_TEST_SERIES", "PREVIOUS_YEAR_PAPERS"})
    EXPECT_TRUE(rows.contains(key)) << key;
}

TEST_F(StoreTest, BlankListsReadEmptyAndBrokenOnesFail) {
  await(app::storage::LocalRepo::sharedPreferences().set("ALL_COURSES", "   "));
  EXPECT_TRUE(await(repo_.getAllCourses()).empty());
  // In turn: text that is not JSON, an object where a list belongs, a list holding a number and a
  // list holding a string. Each must throw; bad entries are not skipped.
  for (const char* broken : {"{not json", R"({"id": "1"})", R"([5])", R"(["a"])"}) {
    await(app::storage::LocalRepo::sharedPreferences().set("MY_TEST_SERIES", broken));
    EXPECT_THROW(await(repo_.getMyTestSeries()), JsonReadError) << broken;
  }
}

TEST_F(StoreTest, SavedQuestionsAndDashboardCoursesAreStoredAsTheirMaps) {
  Json row = app::models::TestQuestionPaperResponse{}.toJson();
  // Every field gets a text, so a field lost on the way in or out would lower the count of 46
  // checked in the stored map.
  for (auto& [key, value] : row.items()) value = "v";
  await(repo_.setSavedQuestions({app::models::TestQuestionPaperResponse::fromJson(row)}));
  EXPECT_EQ(Json::parse(rowsOnDisk().at("SAVED_QUESTIONS")).at(0).size(), 46u);

  // Without a row this getter answers nullopt, whereas getAllCourses() answers an empty list.
  EXPECT_EQ(await(RembroviLocalRepoExt::getRembroviDashboardCourses()), std::nullopt);
  await(RembroviLocalRepoExt::setRembroviDashboardCourses({course("7")}));
  EXPECT_EQ(await(RembroviLocalRepoExt::getRembroviDashboardCourses())->size(), 1u);
  await(app::storage::LocalRepo::sharedPreferences().set("REMBROVI_DASHBOARD_COURSES", ""));
  EXPECT_THROW(await(RembroviLocalRepoExt::getRembroviDashboardCourses()), JsonReadError);
}

}  // namespace

namespace {

TEST_F(StoreTest, DashboardListsAndThePassKeepTheirKeys) {
  using app::models::CourseCategoryData;
  EXPECT_TRUE(await(repo_.getCourseCategories()).empty());
  EXPECT_TRUE(await(repo_.getFolderCourseCategories()).empty());
  EXPECT_TRUE(await(repo_.geQuizUniqueExams()).empty());
  EXPECT_TRUE(await(LocalRepo::getAppCategories()).empty());
  EXPECT_FALSE(await(LocalRepo::getTestpassData()));

  // The values are matched to fields by position, so a change in the order of the fields would
  // shift them.
  CourseCategoryData category{"3", "Boards", "Board Exams", "", "2", "3", "1", "0", "board-exams"};
  await(repo_.setCourseCategories({category}));
  // The same category is passed twice on purpose: repeats are kept, and two come back.
  await(repo_.setFolderCourseCategories({category, category}));
  await(repo_.setQuizUniqueExam({{"Maths"}}));
  app::AppCategoryData appCategory{"12", "Class 12", "", "", "", "", "1", "1", "0"};
  EXPECT_TRUE(await(LocalRepo::setAppCategories({appCategory})));
  const auto pass = app::models::TestPassData::fromJson(Json{{"id", "9"}, {"is_paid", 1}, {"expiryDate", "2030-01-02"}});
  EXPECT_TRUE(await(LocalRepo::setTestpassData(pass)));
  restart();

  EXPECT_EQ(await(repo_.getCourseCategories()), std::vector<CourseCategoryData>{category});
  EXPECT_EQ(await(repo_.getFolderCourseCategories()).size(), 2u);
  // The key must match letter for letter, since a differently spelled key would no longer find
  // lists already stored. Each exam is stored as a small object, not as a bare string.
  EXPECT_EQ(rowsOnDisk().at("QUIZ_UNIQUEE_EXAM"), R"([{"exam":"Maths"}])");
  EXPECT_EQ(await(LocalRepo::getAppCategories()), std::vector<app::AppCategoryData>{appCategory});
  EXPECT_EQ(await(LocalRepo::getTestpassData()), pass);
}

}  // namespace

namespace {

app::models::TestTitleData takenTest(const char* id, const char* title) {
  app::models::TestTitleData test;
  test.id = app::models::JsonValue(Json(id));
  test.title = app::models::JsonValue(Json(title));
  test.isTestAttempted = true;
  return test;
}

TEST_F(StoreTest, AnAttemptedTestIsListedOnceAtItsLatestPlace) {
  EXPECT_TRUE(await(repo_.getAttemptedTests()).empty());
  await(repo_.addAttemptedTest(takenTest("7", "first try")));
  await(repo_.addAttemptedTest(takenTest("8", "other")));
  // The list goes from [7] to [7, 8] to [8, 7]. The match is made by id, as the two titles of test
  // 7 differ.
  await(repo_.addAttemptedTest(takenTest("7", "second try")));
  restart();
  const auto tests = await(repo_.getAttemptedTests());
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_EQ(tests[0].id.json(), "8");
  EXPECT_EQ(tests[1].title.json(), "second try") << "taken again: replaced and moved to the end";
  EXPECT_TRUE(tests[1].isTestAttempted);
  EXPECT_TRUE(rowsOnDisk().contains("ATTEMPTED_TESTS"));
}

}  // namespace
