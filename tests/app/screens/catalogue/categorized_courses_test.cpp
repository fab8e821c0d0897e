/*
 * Follows a category name to its course lists: from the stored categories, through a tab page or a
 * plain page depending on the number of sub-categories, to lists filled by the development server.
 * The pages run in a view tester instead of a real window, and the tests pump until the awaited
 * view is shown. The last test reads the log as well as the screen, to check what was sent.
 */
#include "app/screens/catalogue/categorized_courses.h"

#include <gtest/gtest.h>

#include "app/screens/catalogue/all_course_card.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "tests/app/screens/catalogue/catalogue_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::descendantOf;
using engine::find::text;

class CategorizedCoursesTest : public testing::CatalogueFixture {};

TEST_F(CategorizedCoursesTest, SelectCategoryListsTheStoredCategoriesAndOpensTheirSubCategories) {
  // The page lists what the store holds, so the categories are fetched and saved before it is
  // shown. The outer wait lets the write finish.
  wait(storage::LocalRepo().setCourseCategories(wait(network.getCourseCategories())));
  show(std::make_shared<CategorizedCourses>());
  ASSERT_TRUE(pumpUntilShown(text("Olympiad")));
  EXPECT_TRUE(tester->exists(text("Select Category")));
  EXPECT_TRUE(tester->exists(text("Board Exams")));

  // Two sub-categories: a tab page, one tab each.
  tester->tap(text("Olympiad"));
  ASSERT_TRUE(pumpUntilShown(byType<TabLayout>()));
  EXPECT_TRUE(tester->exists(text("Maths Olympiad")));
  EXPECT_TRUE(tester->exists(text("Science Olympiad")));
}

TEST_F(CategorizedCoursesTest, OneSubCategoryGivesAPlainPageAndNoneTheCategorysOwnList) {
  struct Case {
    const char* category;
    const char* course;  // one course the page lists
  };
  for (const Case& c : {Case{"Board Exams", "Class 10 Board Booster"}, Case{"Foundation", "Foundation Maths Batch"}}) {
    show(std::make_shared<CategorizedTab>(c.category));
    ASSERT_TRUE(pumpUntilShown(byType<CategorizedAllCourses>())) << c.category;
    EXPECT_FALSE(tester->exists(byType<TabLayout>())) << c.category;
    EXPECT_TRUE(tester->exists(text(c.category))) << "titled by the category";
    ASSERT_TRUE(pumpUntilShown(text(c.course))) << c.category;
  }
  // "Board Exams, Olympiad" has a space after its comma: it is in Board Exams only.
  EXPECT_FALSE(tester->exists(text("Board and Olympiad Combo")));
}

TEST_F(CategorizedCoursesTest, TwoLiveListsEachShowTheAnswerToTheirOwnRequest) {
  // Both lists have the same type, so each gets a key by which its own cards can be found.
  auto list = [](const char* sub, const char* key) {
    auto view = std::make_shared<CategorizedAllCourses>(
        CategorizedAllCoursesOptions{.category = "Olympiad", .subCategory = sub, .query = true});
    view->key = engine::ValueKey<std::string>(key);
    return view;
  };
  // Expanded shares the column's height between the two lists, which keeps both on screen and live
  // at once.
  show(engine::Scaffold({.body = engine::Column({.children = {engine::Expanded({.child = list("Maths Olympiad", "maths")}),
                                                              engine::Expanded({.child = list("Science Olympiad", "science")})}})}));
  const auto maths = engine::find::byKey(engine::ValueKey<std::string>("maths"));
  const auto science = engine::find::byKey(engine::ValueKey<std::string>("science"));
  // Both counts must hold at the same moment. Waiting for one list after the other would miss a
  // second answer that replaced the first list's cards.
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->count(descendantOf(maths, byType<AllCourseCard>())) == 2 &&
           tester->count(descendantOf(science, byType<AllCourseCard>())) == 2; })) << tester->dumpTree();
  // Gives a late answer the chance to overwrite a list before the contents are compared.
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(descendantOf(maths, text("Olympiad Practice Papers")))) << "\"olympiad\" matches ignoring case";
  EXPECT_TRUE(tester->exists(descendantOf(science, text("Foundation Science Batch")))) << "one of its comma parts";
  EXPECT_FALSE(tester->exists(descendantOf(maths, text("Foundation Science Batch"))));
  EXPECT_FALSE(tester->exists(descendantOf(science, text("Maths Olympiad Sprint"))));
}

TEST_F(CategorizedCoursesTest, AnExamFilterWithoutAnExamAsksWithAnEmptyOne) {
  show(std::make_shared<PC3FilterCourses>(""));
  ASSERT_TRUE(pumpUntilShown(byType<CategorizedAllCourses>()));
  EXPECT_FALSE(tester->exists(byType<TabLayout>()));
  // One log line must hold both the request's name and the exact body, so an empty exam sent with
  // some other request does not count.
  bool askedEmpty = false;
  for (const auto& line : logs)
    if (line.find("coursesubcategories_by_exam") != std::string::npos && line.find(R"({"exam":""})") != std::string::npos) askedEmpty = true;
  EXPECT_TRUE(askedEmpty);
}

}  // namespace
}  // namespace app
