/*
 * Covers browsing a course's folders and reading which of its videos were played. Folder content
 * is fetched by a query whose parent may be -1 for the course's root; the call then finds the root
 * and writes its id into the caller's map. The parent lookup walks the other way, and played
 * videos are read both from the network and through LocalRepo. Course 40 with root 400 serves
 * throughout.
 */
#include <gtest/gtest.h>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/storage/local_repo.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using models::textForm;

class FolderContentEndpointsTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    signIn("tok-asha-101", "101");
  }

  // The ids are turned into text before they are compared, so the expected values can be plain
  // strings.
  static std::vector<std::string> ids(const std::vector<models::CourseRecordData>& items) {
    std::vector<std::string> found;
    for (const auto& item : items) found.push_back(textForm(item.id));
    return found;
  }

  NetworkHelper network;
};

TEST_F(FolderContentEndpointsTest, TheRootFolderIsAskedFirstAndWrittenIntoTheCallersQuery) {
  // The query has to be a named variable, since the call changes it.
  Json query{{"start", "0"}, {"course_id", "40"}, {"parent_id", "-1"}};
  auto items = wait(network.getFolderLevelCoursesContent(query));
  ASSERT_TRUE(items);
  EXPECT_EQ(query["parent_id"], "400") << "the caller's map holds the root's id";
  EXPECT_EQ(items->size(), 10u);
  EXPECT_EQ(textForm(items->front().title), "Physics");

  Json page{{"start", "20"}, {"course_id", "40"}, {"parent_id", "410"}};
  // The start value counts items, not pages: 26 - 20 leaves 6.
  EXPECT_EQ(wait(network.getFolderLevelCoursesContent(page))->size(), 6u) << "26 items: the second page";
  // A real folder id is left as it was; only the -1 above was replaced.
  EXPECT_EQ(page["parent_id"], "410");

  Json search{{"start", "-1"}, {"course_id", "40"}, {"parent_id", "410"}, {"search", "lecture 2"}};
  EXPECT_EQ(ids(*wait(network.getFolderLevelCoursesContent(search))).front(), "4102");
}

TEST_F(FolderContentEndpointsTest, FailuresOfEitherAskPassAsTheNetworkExceptions) {
  server.faults().set("/api/get/folder_contentsv3", {FaultKind::Envelope, 500, "Content is down"});
  Json query{{"start", "0"}, {"course_id", "40"}, {"parent_id", "-1"}};
  EXPECT_TRUE(failure<FetchDataException>(network.getFolderLevelCoursesContent(query)));
  // The caller's map keeps its -1 when the ask fails, so the same query can be sent again.
  EXPECT_EQ(query["parent_id"], "-1");

  server.faults().set("/api/get/folder_contentsv3", {FaultKind::GivenBody, 200, "", R"({"status": 200, "message": "ok"})"});
  // This query names a real folder, so the missing data concerns the content and not the search
  // for a root.
  Json inner{{"start", "0"}, {"course_id", "40"}, {"parent_id", "410"}};
  EXPECT_FALSE(wait(network.getFolderLevelCoursesContent(inner))) << "no data: none";
  server.faults().set("/api/get/folder_contentsv3", {FaultKind::NonJsonBody, 200, "Maintenance"});
  EXPECT_TRUE(failure<models::JsonReadError>(network.getFolderLevelCoursesContent(inner)));
}

TEST_F(FolderContentEndpointsTest, TheParentChainEndsAtTheCoursesRoot) {
  auto parent = wait(network.getContentFolderParent(Json{{"start", "-1"}, {"course_id", "40"}, {"current_folder_id", "412"}}));
  ASSERT_TRUE(parent);
  ASSERT_EQ(parent->size(), 1u);
  EXPECT_EQ(parent->front().id, "411");
  EXPECT_EQ(parent->front().courseId, "40");
  EXPECT_EQ(parent->front().image, std::nullopt);
  // The root has no parent, and that is a list without entries, not an absent one; the result is
  // dereferenced here without a check.
  EXPECT_TRUE(wait(network.getContentFolderParent(Json{{"start", "-1"}, {"course_id", "40"}, {"current_folder_id", "400"}}))->empty());

  server.faults().set("/api/get/parent_folder_contents", {FaultKind::Dropped});
  EXPECT_TRUE(failure<FetchDataException>(network.getContentFolderParent(Json{{"start", "-1"}, {"course_id", "40"}})));
}

TEST_F(FolderContentEndpointsTest, PlayedVideosAreTheMarksOfOneAndTheStoreKeepsThem) {
  EXPECT_EQ(wait(network.getPlayedVideos(Json{{"item_id", "40"}, {"item_type", "10"}})),
            (std::vector<std::string>{"4101", "4102", "4111"}));
  // The store is asked by the course's id, the same 40 that was sent as item_id.
  EXPECT_EQ(wait(storage::LocalRepo::getPlayedVideos("40")), (std::vector<std::string>{"4101", "4102", "4111"}));
  EXPECT_TRUE(wait(storage::LocalRepo::getVideoWatchHistoryById("40", "4102")));

  server.faults().set("/api/get/getVideoCompletion", {FaultKind::GivenBody, 200, "", R"({"status": 200, "data": []})"});
  EXPECT_TRUE(wait(network.getPlayedVideos(Json{{"item_id", "40"}, {"item_type", "10"}})).empty());
  server.faults().set("/api/get/getVideoCompletion", {FaultKind::Envelope, 500, "Down"});
  EXPECT_TRUE(failure<FetchDataException>(network.getPlayedVideos(Json{{"item_id", "40"}, {"item_type", "10"}})));
  // After the 500 the two reads differ: the list is empty, yet the lookup of 4102 still finds its
  // record. An empty list is therefore no sign that the stored history was erased.
  EXPECT_TRUE(wait(storage::LocalRepo::getPlayedVideos("40")).empty()) << "a failure gives none";
  EXPECT_TRUE(wait(storage::LocalRepo::getVideoWatchHistoryById("40", "4102"))) << "and keeps the stored list";
}

}  // namespace
}  // namespace app
