/*
 * Tests the course list pages against a development server, whose answers can be changed for each
 * address, and against the local store. A list can show stored courses first and the server's
 * answer later, and it saves courses and topics as it goes. The tests therefore count requests and
 * read the store back as well as looking at the screen. Requests and writes finish on the event
 * loop, so it is pumped or waited on before anything is counted.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/catalogue/my_course_card.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/catalogue/catalogue_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;
using storage::LocalRepo;

class CourseListsTest : public testing::CatalogueFixture {
 protected:
  engine::ViewRef allCourses() { return engine::Scaffold({.body = std::make_shared<AllCourses>()}); }
  // A key with nothing stored gives an empty list, so a missing entry shows up as a failed
  // comparison.
  std::vector<std::string> storedSlugs(const char* key) { return wait(LocalRepo().getSlugs(key)).value_or(std::vector<std::string>{}); }
};

TEST_F(CourseListsTest, AllCoursesOnAnEmptyStoreLoadsAsksTwiceAndShowsTheNetworkList) {
  show(allCourses());
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  ASSERT_TRUE(pumpUntilShown(byType<AllCourseCard>()));
  // Cards appear after the first answer, while the second request may still be to come. The loop
  // pumps until it is counted, and settling then gives an unwanted third one time to show before
  // the exact count of 2.
  loop.runUntil([&] { tester->pump(); return requestsTo("get/courselist") >= 2; });
  tester->pumpAndSettle();
  // Cards outside the visible part count too, since all eight need not fit on the surface.
  EXPECT_EQ(tester->count(byType<AllCourseCard>().includingOffstage()), 8u);
  EXPECT_EQ(requestsTo("get/courselist"), 2u) << "the empty stored list asks once more";

  wait(LocalRepo::settle());
  EXPECT_EQ(wait(LocalRepo().getAllCourses()).size(), 8u);
  const std::string package = FlavorConfig::instance().packageName;
  const auto slugs = storedSlugs(storage::keys::kAllCoursesSlugsList);
  ASSERT_EQ(slugs.size(), 8u);
  // The topics keep the order of the list, and "-np-" stands only in those of courses not bought.
  // The first course has it; the second and sixth, with paid flags "1" and 1, do not.
  EXPECT_EQ(slugs[0], package + "-np-foundation-maths-batch");
  EXPECT_EQ(slugs[1], package + "-foundation-science-batch") << "bought: \"1\"";
  EXPECT_EQ(slugs[5], package + "-class-12-board-revision") << "1 has the text form \"1\"";
}

TEST_F(CourseListsTest, AStoredListShowsFirstAndAnEmptyNetworkListShowsNoData) {
  wait(LocalRepo().setAllCourses({course(R"({"id": "1", "course_name": "Stored", "course_thumbnail": "x", "is_paid": 1})")}));
  // The slow answer leaves time to see the stored course before the network's list replaces it.
  server.faults().set("/api/get/courselist", {FaultKind::Slow});
  show(allCourses());
  ASSERT_TRUE(pumpUntilShown(text("Stored")));
  server.faults().set("/api/get/courselist", {FaultKind::EmptyList, 200, "Success"});
  ASSERT_TRUE(pumpUntilShown(byType<NoData>()));
  EXPECT_FALSE(tester->exists(byType<Loading>()));

  server.faults().set("/api/get/courselist", {FaultKind::NoMessageBody, 200, ""});
  // The page stays in place and the bloc is asked directly. A 200 answer without a message has to
  // end as an error on the screen, not as another empty list.
  paidCourses->add(LoadAllCourses{});
  ASSERT_TRUE(pumpUntilShown(engine::find::textContaining("message"))) << tester->dumpTree();
}

TEST_F(CourseListsTest, CategoryCoursesListsStoredCoursesMentioningTheCategoryAndNeverFetches) {
  show(std::make_shared<CategoryCourses>("SSC"));
  ASSERT_TRUE(pumpUntilShown(byType<NoData>())) << "nothing stored yet";

  // The match is a plain search within the text that respects case: "SSC CGL" and "PreSSC" both
  // contain "SSC", while "ssc" does not. That leaves two cards out of three.
  wait(LocalRepo().setAllCourses({course(R"({"course_name": "A", "course_thumbnail": "x", "exam_category": "SSC CGL", "is_paid": 1})"),
                                  course(R"({"course_name": "B", "course_thumbnail": "x", "exam_category": "PreSSC", "is_paid": 1})"),
                                  course(R"({"course_name": "C", "course_thumbnail": "x", "exam_category": "ssc", "is_paid": 1})")}));
  show(std::make_shared<CategoryCourses>("SSC"));
  ASSERT_TRUE(pumpUntilShown(byType<AllCourseCard>()));
  EXPECT_EQ(tester->count(byType<AllCourseCard>()), 2u);
  EXPECT_FALSE(tester->exists(text("C")));
  EXPECT_EQ(requestsTo("get/courselist"), 0u);
}

TEST_F(CourseListsTest, MyCoursesRestoresTheOwnBaseStoresTheCoursesAndTheirTopics) {
  const std::string own = config().baseUrl;
  config().baseUrlAlias = own;
  config().baseUrl = "http://127.0.0.1:9/api/";  // a linked institute's
  // This older topic is missing from the list expected at the end, which shows that the new topics
  // replace the stored ones.
  LocalRepo::setSlugs({"old-topic"}, storage::keys::kMyCoursesSlugsList);
  show(std::make_shared<MyCourses>(MyCoursesOptions{.showAppBar = true, .title = "My Courses "}));
  // Checked straight after show(), since requests sent before the address is restored would go to
  // the other institute.
  EXPECT_EQ(config().baseUrl, own);
  EXPECT_TRUE(tester->exists(text("My Courses ")));
  ASSERT_TRUE(pumpUntilShown(byType<MyCourseCard>()));
  EXPECT_EQ(tester->count(byType<MyCourseCard>()), 2u);

  wait(LocalRepo::settle());
  EXPECT_EQ(wait(LocalRepo().getMyCourses()).size(), 2u);
  const std::string package = FlavorConfig::instance().packageName;
  EXPECT_EQ(storedSlugs(storage::keys::kMyCoursesSlugsList),
            (std::vector<std::string>{package + "-foundation-maths", package + "-chemistry-notes"}));
}

TEST_F(CourseListsTest, MyCoursesWaitsForItsOwnStatesWhileTheBlocHoldsAnotherList) {
  show(allCourses());
  ASSERT_TRUE(pumpUntilShown(byType<AllCourseCard>()));
  // Both requests of the first list are finished here, so none of its late states can arrive under
  // the page pushed next.
  loop.runUntil([&] { tester->pump(); return requestsTo("get/courselist") >= 2; });
  tester->pumpAndSettle();
  server.faults().set("/api/get/mycoursev2", {FaultKind::Slow});
  // With an empty store and a slow answer, My Courses has nothing of its own to show. Loading then
  // proves that it did not draw the other list's state, which the shared bloc still holds.
  wait(LocalRepo().setMyCourses({}));
  tester->navigator().push(pageRoute(std::make_shared<MyCourses>(MyCoursesOptions{.showAppBar = true})));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  EXPECT_FALSE(tester->exists(byType<MyCourseCard>()));
}

TEST_F(CourseListsTest, FreePaidCourseShowsItsListOrTheError) {
  show(std::make_shared<FreePaidCourse>("Free Batches"));
  EXPECT_TRUE(tester->exists(text("Free Batches")));
  ASSERT_TRUE(pumpUntilShown(byType<AllCourseCard>()));
  EXPECT_TRUE(tester->exists(text("Buy for Free")));

  // Each new answer is set before a fresh page is shown, so that page's own request meets it.
  server.faults().set("/api/get/freecourselist", {FaultKind::Envelope, 500, "Free courses are down"});
  show(std::make_shared<FreePaidCourse>("Free Batches"));
  ASSERT_TRUE(pumpUntilShown(text("Free courses are down")));
  server.faults().set("/api/get/freecourselist", {FaultKind::EmptyList, 200, "Success"});
  show(std::make_shared<FreePaidCourse>("Free Batches"));
  ASSERT_TRUE(pumpUntilShown(byType<NoData>()));
}

}  // namespace
}  // namespace app
