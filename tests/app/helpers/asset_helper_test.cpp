/*
 * Checks that the asset catalogue names each picture by the right path and that the files exist on
 * disk. A fixture puts a fresh Brightfen configuration in place for each test, since edition paths
 * and icon colours depend on it, and clears it afterwards. The tests go from single entries to the
 * whole catalogue, then to every path it can give, looked up first in the source tree and then in
 * the build's bundle.
 */
#include "app/helpers/asset_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/config/flavor_config.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

class AssetHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::freshBrightfenConfig(); }
  void TearDown() override { FlavorConfig::resetForTesting(); }
};

// Shared pictures lie directly in assets/images/, edition pictures in flavors/brightfen/ below it.
// The usual name is the member in snake case, as recentActivity gives recent_activity.png. Others
// break that rule, as deleteDownload gives delete.png, and misspelt names such as
// course_plan_unchek.png must match the file on disk, so they can't be corrected here alone.
TEST_F(AssetHelperTest, EntriesFollowTheFileNameRuleAndItsExceptions) {
  struct Case {
    const AssetImage& entry;
    std::string path;
  };
  const std::string common = "assets/images/";
  const std::string edition = "assets/images/flavors/brightfen/";
  for (const Case& c : {
           Case{AssetHelper::recentActivity(), edition + "recent_activity.png"},
           Case{AssetHelper::splashLogo(), edition + "splash_logo.png"},
           Case{AssetHelper::resultUnattemptedQues(), common + "result_unattempted_ques.png"},
           Case{AssetHelper::pc3FilterOne(), edition + "pc3_filter_one.png"},
           Case{AssetHelper::categerisedCourses(), edition + "categerised_courses.png"},
           Case{AssetHelper::newGif(), common + "new.gif"},
           Case{AssetHelper::drawerPurchases(), common + "drawer_my_purchases.png"},
           Case{AssetHelper::deleteDownload(), common + "delete.png"},
           Case{AssetHelper::coursePlanUnCheck(), common + "course_plan_unchek.png"},
           Case{AssetHelper::referAndEarn(), common + "refer_earn.png"},
           Case{AssetHelper::folderIcon(), common + "folder.png"},
           Case{AssetHelper::sliderBanner(), edition + "banner.png"},
           Case{AssetHelper::eBooks(), edition + "eBooks.png"},
           Case{AssetHelper::mainSecondary(), edition + "main_secondary_tile.png"},
           Case{AssetHelper::stocksTrackerIcon(), edition + "stock_tracker.png"},
           Case{AssetHelper::categoryWiseFolderCourses(), edition + "category_wise_courses.png"},
           Case{AssetHelper::freeClassIcon(), edition + "free_class.png"},
       }) {
    EXPECT_EQ(c.entry.path, c.path);
  }
}

TEST_F(AssetHelperTest, BothImageIconsAreDrawnInTheHomeAppBarIconColour) {
  EXPECT_EQ(AssetHelper::notificationIcon().path, "assets/images/flavors/brightfen/notification.png");
  EXPECT_EQ(AssetHelper::searchIcon().path, "assets/images/flavors/brightfen/search.png");
  // White is a fixed value here, while the next check reads the configuration, so only the search
  // icon's check follows a change of the edition's colour.
  EXPECT_EQ(AssetHelper::notificationIcon().color, argb::white);
  EXPECT_EQ(AssetHelper::searchIcon().color, FlavorConfig::instance().homeAppBarIconColor);
}

TEST_F(AssetHelperTest, CatalogueHasEveryEntryOnceAndEveryFileIsInTheAssetSet) {
  const auto entries = AssetHelper::allEntries();
  EXPECT_EQ(entries.size(), 127u);
  std::set<std::string> paths;
  for (const auto& [member, path] : entries) {
    // insert() reports false for a path already in the set, which catches two members that share
    // one file.
    EXPECT_TRUE(paths.insert(path).second) << "two entries name " << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BF_SOURCE_DIR) / path)) << member << ": " << path;
  }
  int gifs = 0;
  // Each comparison adds 0 or 1, so the sum is the number of GIFs.
  for (const auto& path : paths) gifs += path.ends_with(".gif");
  EXPECT_EQ(gifs, 1);
}

TEST_F(AssetHelperTest, FilesNamedBesideTheCatalogueLieInTheirFolders) {
  EXPECT_EQ(AssetHelper::pathOf(CommonFile::noData), "assets/images/no_data.png");
  EXPECT_EQ(AssetHelper::pathOf(CommonFile::warning), "assets/images/warning.png");
  EXPECT_EQ(AssetHelper::pathOf(EditionFile::drawerIcon), "assets/images/flavors/brightfen/drawerIcon.png");
  // The second argument replaces the edition's folder name. Only the text is compared, so no
  // folder called "other" is needed.
  EXPECT_EQ(AssetHelper::pathOf(EditionFile::topCurve, "other"), "assets/images/flavors/other/top_curve.png");
}

// Each path the catalogue can give is a file of the program's bundle, and every picture but the
// GIF has its denser variants beside it ("2.0x/", "3.0x/").
TEST_F(AssetHelperTest, EveryPathItCanGiveIsAFileOfTheBuildsBundle) {
  namespace fs = std::filesystem;
  const auto paths = AssetHelper::allPaths();
  // The sum is 139, and its first term is the entry count checked above; a new entry means
  // changing both places.
  EXPECT_EQ(paths.size(), 127u + 2u + 10u);
  std::set<std::string> distinct(paths.begin(), paths.end());
  EXPECT_EQ(distinct.size(), paths.size());
  for (const auto& path : paths) {
    const fs::path file = fs::path(BF_BUNDLE_DIR) / path;
    ASSERT_TRUE(fs::is_regular_file(file)) << path;
    if (file.extension() != ".png") continue;
    // For assets/images/delete.png this looks for assets/images/2.0x/delete.png and
    // assets/images/3.0x/delete.png.
    for (const char* density : {"2.0x", "3.0x"})
      EXPECT_TRUE(fs::is_regular_file(file.parent_path() / density / file.filename())) << density << " of " << path;
  }
}

}  // namespace
}  // namespace app
