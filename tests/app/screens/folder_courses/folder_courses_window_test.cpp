/*
 * Walks one path through the real window: from the home to an exam's folder courses, into a bought
 * course, to its content tab and on into a folder with lectures. Each step starts on the page the
 * step before it left open, so the waits are fatal assertions while most details are checked
 * without stopping the test. Failed waits mostly print the view tree, which shows where the walk
 * got stuck.
 */
#include <gtest/gtest.h>

#include "app/config/default_config.h"
#include "app/screens/folder_courses/folder_content_screens.h"
#include "app/screens/home/home.h"
#include "app/screens/folder_courses/folder_content_tiles.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The folder catalogue in the real window, reached from the home screen as a student would.
class FolderCoursesWindowTest : public testing::RealWindowFixture {};

TEST_F(FolderCoursesWindowTest, AFolderTileLeadsToABoughtCoursesTabsAndItsFolders) {
  signInToHome();
  // The home's "Mains Courses" tile, opened as its tap opens it (the tile lies below the fold).
  TileModel tile;
  tile.title = "Mains Courses";
  tile.type = TileType::folderFilter2;
  tile.examId = "12";
  tile.remote = true;
  auto& home = driver->element(byType<Home>());
  // The task is detached, not awaited; the wait below tells when the course list has arrived.
  DefaultConfig::handleTilesNavigation(home, tile).detach();
  ASSERT_TRUE(driver->waitFor(byType<FolderLevelCourseTile>().first(), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<FolderLevelCourseTile>().first());
  EXPECT_TRUE(driver->exists(text("₹5084"))) << "the combo is not bought: its price without GST";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/folder_courses.png");

  driver->tap(text("Complete JEE Course 2027"));
  ASSERT_TRUE(driver->waitFor(text("Content"), std::chrono::seconds(20))) << driver->dumpTree();
  for (const char* label : {"Live", "Content", "Tests", "Demo"}) EXPECT_TRUE(driver->exists(text(label))) << label;
  EXPECT_FALSE(driver->exists(text("Overview"))) << "bought";
  driver->tap(text("Content"));
  ASSERT_TRUE(driver->waitFor(text("Physics"), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<FolderCourseContentTile>().first());
  const QRect title = driver->rectOf(text("Physics"));
  const QRect thumbnail = driver->rectOf(byType<FolderCourseContentTile>().first());
  // The second rectangle covers the whole tile, not just its picture. For a tile 400 wide starting
  // at 0, the title has to begin beyond 100.
  EXPECT_GT(title.left(), thumbnail.left() + thumbnail.width() / 4) << "the title sits right of the thumbnail";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/folder_content.png");

  driver->tap(text("Physics"));
  ASSERT_TRUE(driver->waitFor(byType<SubFolderContentScreen>(), std::chrono::seconds(20)));
  ASSERT_TRUE(driver->waitFor(text("Physics Lecture 1"), std::chrono::seconds(20))) << driver->dumpTree();
  // The label ends in three spaces and is looked up with them. Taking the first match allows for
  // several lectures showing it.
  EXPECT_TRUE(driver->exists(text("Watch   ").first()));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/sub_folder.png");
}

}  // namespace
}  // namespace app
