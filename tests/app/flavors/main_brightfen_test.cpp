/*
 * Compares the edition's navigation items and configuration with their expected values, then runs
 * the entry point against a bundle folder made for the test. The entry point reads settings.json
 * from that folder, creates the FlavorConfig and starts the Firebase app on the event loop.
 * Configuration and Firebase apps are process-wide, so the fixture resets them on both sides of a
 * test, and the configuration test drops its own at the end.
 */
#include "app/flavors/main/main_brightfen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/config/default_config.h"
#include "app/models/tiles/tile_style.h"
#include "engine/core/fake_event_loop.h"
#include "platform/firebase/core/firebase_app.h"
#include "tests/app/config/test_edition.h"

namespace app::flavors {
namespace {

// Reduces a bar to its labels, so that one comparison covers number, order and wording.
std::vector<std::string> labels(const BottomNav& nav) {
  std::vector<std::string> out;
  for (const auto& item : nav) out.push_back(item.label);
  return out;
}

TEST(BrightfenPiecesTest, BottomBarHasFiveItemsAndThreeInReviewMode) {
  const auto nav = brightfen::bottomNav();
  EXPECT_EQ(labels(nav), (std::vector<std::string>{"Home", "My Courses", "Live Classes", "Downloads", "Chats"}));
  EXPECT_EQ(nav[1].iconAsset, "assets/images/flavors/brightfen/bottom_nav_courses.png");
  EXPECT_EQ(nav[1].page.screen, AppScreen::myCourses);
  EXPECT_EQ(nav[1].page.title, "My Courses");
  EXPECT_FALSE(nav[1].page.showAppBar);
  EXPECT_EQ(nav[2].page.screen, AppScreen::videoTimetable);
  EXPECT_EQ(nav[3].page.initialTab, 0);
  EXPECT_EQ(nav[4].page.screen, AppScreen::chatScreen);

  const auto review = brightfen::reviewBottomNav();
  EXPECT_EQ(labels(review), (std::vector<std::string>{"Home", "Downloads", "Chats"}));
  // Compares the whole item, so Downloads must keep the same icon and page in review mode, not
  // just the same label.
  EXPECT_EQ(review[1], nav[3]);
}

TEST(BrightfenPiecesTest, RecentUpdatesOpensTheGeneralFeedAndIsHiddenForGuestsAndTesters) {
  const auto item = brightfen::recentUpdatesItem();
  EXPECT_EQ(item.title, "Recent Updates");
  EXPECT_EQ(item.icon, "dynamic_feed");
  // Fatal, because the following lines read through goTo.
  ASSERT_TRUE(item.goTo);
  EXPECT_EQ(item.goTo->screen, AppScreen::feed);
  EXPECT_EQ(item.goTo->title, "Recent Updates");
  EXPECT_EQ(item.goTo->courseId, "-1");
  EXPECT_FALSE(item.showInGuestMode);
  EXPECT_FALSE(item.showInTestMode);
  EXPECT_FALSE(item.showOnlyInReviewMode);
  EXPECT_EQ(item.itemType, NavDrawerItemType::none);
}

TEST(BrightfenPiecesTest, ConfigurationCarriesTheEditionsPieces) {
  const auto& c = testing::freshBrightfenConfig();
  EXPECT_EQ(c.navDrawerItems.size(), 9u);
  // The position counts as well: the entry is the sixth of nine in the drawer.
  EXPECT_EQ(c.navDrawerItems[5].title, "Recent Updates");
  EXPECT_EQ(c.tileWidth.forType(ScreenType::phone), 20);
  EXPECT_EQ(c.tileWidth.forType(ScreenType::tablet), 23);
  EXPECT_EQ(c.tileHeight.forType(ScreenType::phone), 12);
  EXPECT_EQ(c.tileHeight.forType(ScreenType::tablet), 15);
  EXPECT_EQ(c.tileSpan, (ByScreenType{1, 1}));
  EXPECT_EQ(c.tileSpanReview, (ByScreenType{1, 1}));
  // The order of the list is the tile sequence, so swapping two filters fails the comparison.
  EXPECT_EQ(c.customTileSequence, (std::vector<TileType>{TileType::folderFilter1, TileType::folderFilter2,
                                                         TileType::folderFilter3, TileType::folderFilter4}));
  ASSERT_TRUE(c.otpFieldStyle.pinTheme);
  EXPECT_EQ(c.otpFieldStyle.pinTheme->width, 76);
  EXPECT_EQ(c.otpFieldStyle.pinTheme->height, 56);
  EXPECT_EQ(c.otpFieldStyle.pinTheme->border->radius, 12);
  ASSERT_TRUE(c.registrationInputFieldStyle);
  EXPECT_EQ(c.registrationInputFieldStyle->counterText, "");
  EXPECT_EQ(c.registrationInputFieldStyle->border->radius, 20);
  EXPECT_EQ(c.courseTabOrdering, DefaultConfig::courseTabOrdering());
  ASSERT_TRUE(c.tileStyle);
  EXPECT_EQ(*c.tileStyle, TileStyle::defaultStyle());
  EXPECT_FALSE(c.tileStyleReview);
  // The reset comes last because c refers to the configuration it discards.
  FlavorConfig::resetForTesting();
}

// Gives each test a bundle and a settings folder of its own, and begins and ends with neither a
// configuration nor a Firebase app.
class EntryPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so two tests do not share a folder. Removing it first
    // clears what an aborted run may have left.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("bf-entry-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "bundle" / "editions" / "brightfen");
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    FlavorConfig::resetForTesting();
    platform::firebase::FirebaseApp::resetForTesting();
  }
  void TearDown() override {
    FlavorConfig::resetForTesting();
    platform::firebase::FirebaseApp::resetForTesting();
    std::filesystem::remove_all(dir_);
  }
  // Writes the text as it is, so a test can supply incomplete settings. The folder must already
  // exist, since ofstream does not create one, and the temporary stream closes the file at the end
  // of the statement, before the entry point reads it.
  void writeBundle(const std::string& text) {
    std::ofstream(dir_ / "bundle" / "editions" / "brightfen" / "settings.json") << text;
  }

  engine::FakeEventLoop loop_;
  std::filesystem::path dir_;
};

TEST_F(EntryPointTest, CreatesTheConfigurationAndStartsTheEditionsFirebaseApp) {
  // Uses the edition's own settings from the source tree, so the test also fails when that file
  // can no longer be loaded.
  std::ifstream sample(std::filesystem::path(BF_SOURCE_DIR) / "editions" / "brightfen" / "settings.json");
  writeBundle(std::string(std::istreambuf_iterator<char>(sample), {}));

  main_brightfen(dir_ / "bundle");
  ASSERT_TRUE(FlavorConfig::exists());
  // Expected values come from the loaded settings and not from literals, so changing an address in
  // the file does not break the test.
  EXPECT_EQ(FlavorConfig::instance().baseUrl, EditionSettings::current().apiBaseUrl);
  // The app is looked up only after the loop has run, because its start may still be queued when
  // the entry point returns.
  loop_.runUntilIdle();
  ASSERT_TRUE(platform::firebase::FirebaseApp::exists("brightfen"));
  EXPECT_EQ(platform::firebase::FirebaseApp::app("brightfen").options().projectId,
            EditionSettings::current().firebaseOptions.projectId);
}

TEST_F(EntryPointTest, SettingsWithAMissingKeyStopTheStartBeforeTheConfigurationExists) {
  // Only apiBaseUrl is given, so firebaseUrl is the key the error has to name, together with the
  // file.
  writeBundle(R"({"apiBaseUrl": "http://127.0.0.1:1/"})");
  try {
    main_brightfen(dir_ / "bundle");
    FAIL() << "the start went on";
  } catch (const SettingsError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("settings.json"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("missing key \"firebaseUrl\""));
  }
  // The failure must come before the configuration is created, so that no half-filled one remains.
  EXPECT_FALSE(FlavorConfig::exists());
}

}  // namespace
}  // namespace app::flavors
