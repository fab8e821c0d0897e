/*
 * Checks which screen a home tile opens, both for the built-in tile set and for tiles that come
 * from remote settings. The built-in test builds the tile map twice, compares the two results
 * entry by entry and then looks closely at a few entries. The remote tests pass a minimal tile
 * through one mapping function and downcast the view they get back to read its fields. Every test
 * starts by recreating the shared flavor configuration, so none depends on what an earlier one
 * left there.
 */
#include <gtest/gtest.h>

#include "app/config/default_config.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/instant_doubts/instant_doubts.h"
#include "app/screens/catalogue/categorized_courses.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/folder_courses/folder_course_lists.h"
#include "app/screens/audio/audio.h"
#include "app/screens/blogs/blogs.h"
#include "app/screens/current_affairs/current_affairs.h"
#include "app/screens/feed/feed.h"
#include "app/screens/video_shorts/video_shorts.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/web/my_web_view.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

// Makes the smallest remote tile a test needs, with the ids left empty unless they are passed in.
// The title is "Tile" for every type, so a screen titled "Tile" shows that the mapping handed the
// tile's own title on, and another title shows that the mapping chose one itself.
TileModel remote(TileType type, std::optional<std::string> examId = {}, std::optional<std::string> folderId = {}) {
  TileModel tile;
  tile.title = "Tile";
  tile.type = type;
  tile.examId = std::move(examId);
  tile.folderId = std::move(folderId);
  tile.remote = true;
  return tile;
}

TEST(HomeTilesTest, TheBuiltInSetIsTheSameEachCall) {
  testing::freshBrightfenConfig();
  const SecondaryHomeConfig config;
  const TileMap first = DefaultConfig::defaultHomeTiles(config);
  const TileMap second = DefaultConfig::defaultHomeTiles(config);
  ASSERT_EQ(first.size(), 45u);
  EXPECT_EQ(first.types(), second.types());
  for (auto a = first.begin(), b = second.begin(); a != first.end(); ++a, ++b) {
    EXPECT_EQ(a->tile.title, b->tile.title);
    EXPECT_EQ(a->tile.type, b->tile.type);
    // These assertions stop the test on a null screen, because the next comparison dereferences
    // both.
    ASSERT_TRUE(a->tile.screen) << a->tile.title;
    ASSERT_TRUE(b->tile.screen) << b->tile.title;
    // The screens are compared by type name and not by pointer, so two calls may each build their
    // own view objects and still count as the same set.
    EXPECT_EQ(a->tile.screen->typeName(), b->tile.screen->typeName()) << a->tile.title;
  }
  EXPECT_EQ(first.begin()->type, TileType::counselling);
  // The trailing space is part of the expected title, here and on the screen below. Trimming it in
  // only one of the two places makes the test fail.
  EXPECT_EQ(first.find(TileType::myCourses)->title, "My Courses ");
  const auto* myCourses = dynamic_cast<const MyCourses*>(first.find(TileType::myCourses)->screen.get());
  ASSERT_TRUE(myCourses);
  EXPECT_TRUE(myCourses->showAppBar);
  EXPECT_EQ(myCourses->title, "My Courses ");
  EXPECT_TRUE(dynamic_cast<const PaidCourses*>(first.find(TileType::paidCourses)->screen.get()));
  EXPECT_TRUE(dynamic_cast<const CategorizedCourses*>(first.find(TileType::categorizedCourses)->screen.get()));
  const TileModel* mine = first.find(TileType::myDoubts);
  // The key of an entry and the type of its tile can differ: the entry found under myDoubts holds
  // a tile of type allDoubts. Code that switches on the tile's type therefore can't tell the two
  // entries apart; the myDoubts flag on their screens does.
  EXPECT_EQ(mine->type, TileType::allDoubts);
  const auto* own = dynamic_cast<const Discussion*>(mine->screen.get());
  const auto* everybody = dynamic_cast<const Discussion*>(first.find(TileType::allDoubts)->screen.get());
  ASSERT_TRUE(own && everybody);
  EXPECT_TRUE(own->myDoubts);
  EXPECT_FALSE(everybody->myDoubts);
  for (const auto* list : {own, everybody}) {
    EXPECT_EQ(list->courseId, "-1");
    EXPECT_TRUE(list->appBar);
  }
  const auto* instant = dynamic_cast<const InstantDoubts*>(first.find(TileType::instantDoubts)->screen.get());
  ASSERT_TRUE(instant);
  EXPECT_EQ(instant->title, "Quick Solutions");
}

TEST(HomeTilesTest, RemoteTilesOpenTheScreenOfTheirKind) {
  testing::freshBrightfenConfig();
  const auto filter = DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(TileType::pc3Filter5));
  ASSERT_TRUE(dynamic_cast<const PC3FilterCourses*>(filter.get()));
  // The exam id is optional on the tile but a plain string on the screen, so an absent id arrives
  // as an empty string.
  EXPECT_EQ(dynamic_cast<const PC3FilterCourses*>(filter.get())->exam, "") << "a tile without an exam";
  const auto free = DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(TileType::freePaidCourses));
  ASSERT_TRUE(dynamic_cast<const FreePaidCourse*>(free.get()));
  EXPECT_EQ(dynamic_cast<const FreePaidCourse*>(free.get())->title, "Tile");
  // Both ids are set here, and the exam id wins: "12" selects the exam screen, and the folder id
  // "7" does not lead to a folder screen.
  const auto examScreen = DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(TileType::folderFilter2, "12", "7"));
  const auto* byExam = dynamic_cast<const FilterFolderCoursesScreen*>(examScreen.get());
  ASSERT_TRUE(byExam);
  EXPECT_EQ(byExam->examId, "12");
  EXPECT_EQ(byExam->title, "Tile");
  EXPECT_TRUE(byExam->showAppBar && byExam->keepAlive && byExam->showTitle);
  // An exam id of a single space counts as no exam, so the folder id decides. "7" becomes both the
  // current and the initial parent, while the upper folder is "-1".
  const auto folderScreen = DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(TileType::folderFilter3, " ", "7"));
  const auto* byFolder = dynamic_cast<const FolderLevelCoursesScreen*>(folderScreen.get());
  ASSERT_TRUE(byFolder);
  EXPECT_EQ(byFolder->parentId, "7");
  EXPECT_EQ(byFolder->initialParentId, "7");
  EXPECT_EQ(byFolder->upperFolderId, "-1");
  // With neither id the folder screen opens at parent "-1", and its title is the fixed text
  // instead of the tile's "Tile".
  const auto top = DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(TileType::folderFilter));
  EXPECT_EQ(dynamic_cast<const FolderLevelCoursesScreen*>(top.get())->title, "Folder Level Courses");
  EXPECT_EQ(dynamic_cast<const FolderLevelCoursesScreen*>(top.get())->parentId, "-1");
  // A kind without a screen gives a null view, so callers have to test the result before using it.
  EXPECT_FALSE(DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(TileType::marketNews)));
  auto web = remote(TileType::webview);
  web.link = "https://brightfen.test";
  const auto page = DefaultConfig::getScreenByTileTypeForRemoteAppSettings(web);
  ASSERT_TRUE(dynamic_cast<const MyWebView*>(page.get()));
  EXPECT_EQ(dynamic_cast<const MyWebView*>(page.get())->url, "https://brightfen.test");
}

TEST(HomeTilesTest, TheReadingAndWatchingTilesOpenTheirScreensUnderTheTilesTitle) {
  testing::freshBrightfenConfig();
  // Each result is kept in a local, because the raw pointers that dynamic_cast takes from it are
  // valid only while something owns the view.
  auto open = [](TileType type) { return DefaultConfig::getScreenByTileTypeForRemoteAppSettings(remote(type)); };
  const auto timetable = open(TileType::videoTimetable);
  ASSERT_TRUE(dynamic_cast<const VideoTimetable*>(timetable.get()));
  EXPECT_EQ(dynamic_cast<const VideoTimetable*>(timetable.get())->title, "Tile");
  EXPECT_TRUE(dynamic_cast<const VideoTimetable*>(timetable.get())->showAppBar);
  const auto feed = open(TileType::feeds);
  const auto* posts = dynamic_cast<const Feed*>(feed.get());
  ASSERT_TRUE(posts);
  EXPECT_EQ(posts->title, "Tile");
  EXPECT_EQ(posts->courseId, "") << "the home's feed, not the drawer's \"-1\"";
  EXPECT_TRUE(posts->showAppBar);
  const auto audio = open(TileType::audio);
  ASSERT_TRUE(dynamic_cast<const Audio*>(audio.get()));
  EXPECT_EQ(dynamic_cast<const Audio*>(audio.get())->title, "Tile");
  for (const TileType blog : {TileType::blog, TileType::newBlog}) {
    const auto blogs = open(blog);
    ASSERT_TRUE(dynamic_cast<const Blogs*>(blogs.get()));
    EXPECT_EQ(dynamic_cast<const Blogs*>(blogs.get())->title, "Tile");
  }
  const auto affairs = open(TileType::currentAffairs);
  ASSERT_TRUE(dynamic_cast<const CurrentAffairs*>(affairs.get()));
  EXPECT_EQ(dynamic_cast<const CurrentAffairs*>(affairs.get())->title, "Tile");
  const auto clips = open(TileType::videoShorts);
  const auto* shorts = dynamic_cast<const VideoShorts*>(clips.get());
  // The controller is checked together with the cast, since the next line reads the initial page
  // through it.
  ASSERT_TRUE(shorts && shorts->controller);
  EXPECT_EQ(shorts->controller->initialPage(), 0);

  // The document's "SHORTS" is the earlier kind: the current-affairs pictures in a page frame.
  ASSERT_EQ(tileTypeFromName("SHORTS"), TileType::shorts);
  const auto bytes = open(TileType::shorts);
  const auto* frame = dynamic_cast<const CustomScaffold*>(bytes.get());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(dynamic_cast<const CurrentAffairBytes*>(frame->body.get()));
  EXPECT_EQ(frame->title, "Tile");
  EXPECT_TRUE(frame->showAppBar);
}

}  // namespace
}  // namespace app
