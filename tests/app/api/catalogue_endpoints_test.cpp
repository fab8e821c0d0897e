/*
 * Reads course lists, single courses, sub-categories and the folder tree from the devserver as a
 * signed-in user, and compares the ids in the order they arrive. Most checks start a request, wait
 * for its future and turn the records into plain id text. Others put faults on routes or move the
 * base address in the shared configuration to see which error or which server a request ends at.
 * One test watches the threads that build course lists, through a probe that is installed and
 * removed around the requests.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "app/api/course_list_reply.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using models::textForm;

class CatalogueEndpointsTest : public testing::ApiFixture {
 protected:
  // The base set-up must come first: signIn() writes to the preferences, which belong in the
  // temporary data folder created there.
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  // Keeps the order of the list, so a comparison checks sorting as well as membership. textForm()
  // lets ids be compared as text whatever JSON type carried them.
  static std::vector<std::string> ids(const std::vector<models::AllCourseData>& courses) {
    std::vector<std::string> found;
    for (const auto& course : courses) found.push_back(textForm(course.id));
    return found;
  }

  NetworkHelper network;
};

TEST_F(CatalogueEndpointsTest, CourseListsSubCategoriesAndSingleCoursesAreRead) {
  EXPECT_EQ(wait(network.getAllCourse(Json::object())).size(), 8u);
  EXPECT_EQ(ids(wait(network.getAllCourse(Json{{"exam_name", "Maths Olympiad"}}))),
            (std::vector<std::string>{"103", "107"}));
  EXPECT_EQ(ids(wait(network.getFreePaidCourse(Json::object()))), (std::vector<std::string>{"121", "122"}));

  auto subs = wait(network.getCourseSubCategories(Json{{"exam", "Olympiad"}}));
  // Stops the test here if the count is wrong, since subs[1] would otherwise read past the end.
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[1].subExamCategory, "Science Olympiad");
  EXPECT_TRUE(wait(network.getCourseSubCategories(Json{{"exam", ""}})).empty());

  // Sent as plain text, decoded all the same; an unknown id gives an empty list.
  EXPECT_EQ(ids(wait(network.getCourseById(Json{{"id", "105"}}))), std::vector<std::string>{"105"});
  EXPECT_TRUE(wait(network.getCourseById(Json{{"id", "999"}})).empty());

  EXPECT_EQ(textForm(wait(network.getFolderCourseById(Json{{"id", "21"}})).courseName), "JEE Physics");
  // Unlike getCourseById, this call returns a single record. With an unknown id there is nothing
  // to build it from, so it fails instead of giving something empty.
  EXPECT_TRUE(failure<models::JsonReadError>(network.getFolderCourseById(Json{{"id", "999"}})));
}

// A course list runs to megabytes: its records are built on a worker, never on the loop's thread,
// whichever endpoint brings it.
TEST_F(CatalogueEndpointsTest, CourseListsAreBuiltOffTheLoopsThread) {
  // The probe runs on worker threads while the vector belongs to the test's thread, so both sides
  // take this lock.
  std::mutex mutex;
  std::vector<std::thread::id> seen;
  setCourseListBuildProbe([&](std::thread::id id) {
    std::lock_guard lock(mutex);
    seen.push_back(id);
  });
  wait(network.getAllCourse(Json::object()));
  wait(network.getFreePaidCourse(Json::object()));
  wait(network.getFolderLevelCourses(Json{{"parent_id", "-1"}}));
  wait(network.getFreeFolderLevelCourses(Json{{"parent_id", "-1"}}));
  wait(network.getFilterFolderLevelCourses(Json{{"start", "-1"}, {"exam_id", "1"}}));
  wait(network.getSubFolderCourses(Json{{"item_type", "10"}, {"course_id", "20"}, {"userid", "101"}}));
  wait(network.getFolderLevelCoursesParent(Json{{"current_folder_id", "30"}}));
  wait(network.getLinkedCourses());
  wait(network.getRecentCourses());
  // The probe holds references to the local mutex and vector, so it has to be removed before they
  // go out of scope.
  setCourseListBuildProbe(nullptr);

  std::lock_guard lock(mutex);
  // Nine calls must give nine builds; an endpoint that bypassed the probe would lower the count.
  // The parent lookup counts once, although it sends two requests.
  EXPECT_EQ(seen.size(), 9u);
  // wait() drives the loop on the test's own thread, so this id is the loop's thread.
  for (const auto& id : seen) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(CatalogueEndpointsTest, TheFolderTreeIsWalkedDownAndBackUp) {
  EXPECT_EQ(ids(wait(network.getFolderLevelCourses(Json{{"parent_id", "-1"}}))), (std::vector<std::string>{"20", "25", "40", "41"}));
  EXPECT_EQ(ids(wait(network.getFreeFolderLevelCourses(Json{{"parent_id", "-1"}}))), std::vector<std::string>{"25"});
  EXPECT_EQ(ids(wait(network.getFilterFolderLevelCourses(Json{{"start", "-1"}, {"exam_id", "1"}}))),
            std::vector<std::string>{"21"});
  auto sub = wait(network.getSubFolderCourses(Json{{"item_type", "10"}, {"course_id", "20"}, {"userid", "101"}}));
  EXPECT_EQ(ids(sub.data), (std::vector<std::string>{"30", "21"}));

  // The parent of folder 30 is 20: the courses beside 30 come from a second request for 20.
  EXPECT_EQ(ids(wait(network.getFolderLevelCoursesParent(Json{{"current_folder_id", "30"}}))),
            (std::vector<std::string>{"30", "21"}));
  // Breaks just the second of the two requests. The parent is still found, and the error from
  // fetching its courses must reach the caller instead of an empty list.
  server.faults().set("/api/get/folder_courses", {FaultKind::Envelope, 500, "Folders are down"});
  auto second = failure<FetchDataException>(network.getFolderLevelCoursesParent(Json{{"current_folder_id", "30"}}));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->toString(), "Folders are down");
}

TEST_F(CatalogueEndpointsTest, TheCurrentFoldersParentFallsBackToItsIdAndTheTopLevel) {
  struct Case {
    const char* folder;
    const char* parentId;
    const char* name;
  };
  for (const Case& c : {Case{"20", "-1", ""},                  // parent_id -1 as a number
                        Case{"77", "-1", ""},                  // "-1" as text
                        Case{"30", "-1", "JEE Preparation"},   // the parent record itself
                        Case{"31", "30", ""}}) {               // empty `data`: only the id
    // Folder 31 shows the split: its parent id 30 is known, but without a parent record the name
    // stays empty.
    const auto parent = wait(network.getCurrentFolderParentId(c.folder));
    EXPECT_EQ(textForm(parent.parentId), c.parentId) << c.folder;
    EXPECT_EQ(textForm(parent.courseName), c.name) << c.folder;
  }
  // The fallbacks above are for replies that lack a parent record. A dropped request must stay an
  // error, or folder 30 would seem to have no known parent.
  server.faults().set("/api/get/parent_folder_courses", {FaultKind::Dropped});
  EXPECT_TRUE(failure<FetchDataException>(network.getCurrentFolderParentId("30")));
}

TEST_F(CatalogueEndpointsTest, LinkedCoursesComeFromTheOwnBaseAndLinkedRequestsSayWhichCourse) {
  const std::string own = config().baseUrl;
  // The alias keeps the app's own address while baseUrl is moved away, as it is while a linked
  // institute is in use.
  config().baseUrlAlias = own;
  config().baseUrl = "http://127.0.0.1:9/api/";  // a linked institute's base that answers nothing
  EXPECT_EQ(ids(wait(network.getLinkedCourses())), std::vector<std::string>{"131"});
  // The counter-check: an ordinary list does follow baseUrl and fails, so the linked courses above
  // cannot have come from there.
  EXPECT_TRUE(failure<FetchDataException>(network.getAllCourse(Json::object())));

  config().baseUrl = own;
  config().currentLinkedCourseId = "77";
  // The same request gave eight courses without a linked course id; with 77 set, the server
  // answers with the linked list, here course 131.
  EXPECT_EQ(ids(wait(network.getAllCourse(Json::object()))), std::vector<std::string>{"131"});
  config().currentLinkedCourseId.reset();
}

TEST_F(CatalogueEndpointsTest, RepliesWithoutTheirEnvelopeKeysFail) {
  struct Case {
    const char* path;
    FaultKind kind;
  };
  for (const Case& c : {Case{"/api/get/courselist", FaultKind::NoMessageBody},
                        Case{"/api/get/freecourselist", FaultKind::JsonListBody},
                        Case{"/api/get/coursesubcategories_by_exam", FaultKind::NoMessageBody},
                        Case{"/api/get/course_by_id", FaultKind::NoMessageBody}}) {
    // Faults are kept per path, so the four can be in place before the first request. Status 200
    // lets each reply past the status check, and the failure comes from reading the body.
    server.faults().set(c.path, {c.kind, 200, "odd"});
  }
  EXPECT_TRUE(failure<models::JsonReadError>(network.getAllCourse(Json::object())));
  EXPECT_TRUE(failure<models::JsonReadError>(network.getFreePaidCourse(Json::object())));
  EXPECT_TRUE(failure<models::JsonReadError>(network.getCourseSubCategories(Json{{"exam", "Olympiad"}})));
  EXPECT_TRUE(failure<models::JsonReadError>(network.getCourseById(Json{{"id", "101"}})));

  // Replaces the earlier fault on this path. The envelope is well formed now, so it is status 201
  // that gets refused, with a different exception type.
  server.faults().set("/api/get/courselist", {FaultKind::Envelope, 201, "Made"});
  EXPECT_TRUE(failure<BadRequestException>(network.getAllCourse(Json::object())));
}

}  // namespace
}  // namespace app
