/*
 * Checks the single FlavorConfig instance, the values an edition gives it, and the text, index and
 * hash forms of the types around it. The first create call stores the config, later calls return
 * the stored one, and instance throws until then. Because the instance outlives a test, those that
 * create it reset it at the end.
 */
#include "app/config/flavor_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

#include "app/config/style_records.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

TEST(FlavorConfigTest, FirstCallCreatesTheInstanceAndLaterCallsReturnItUnchanged) {
  // Clears any instance another test left behind, as the checks below need the state before the
  // first create.
  FlavorConfig::resetForTesting();
  EXPECT_FALSE(FlavorConfig::exists());
  // Reading before creation is a logic error and doesn't create a default instance.
  EXPECT_THROW(FlavorConfig::instance(), std::logic_error);

  FlavorConfig first = flavors::brightfenConfig(testing::sampleSettings());
  FlavorConfig& created = FlavorConfig::create(first);

  FlavorConfig other;
  other.alias = "other";
  other.baseUrl = "http://elsewhere/";
  other.primaryColor = 0xFF123456;
  // The argument is ignored because an instance already exists; the checks below find none of the
  // values set on other.
  FlavorConfig& again = FlavorConfig::create(other);

  // Compares addresses, so a copy with equal values would not pass.
  EXPECT_EQ(&again, &created);
  EXPECT_EQ(&FlavorConfig::instance(), &created);
  EXPECT_EQ(again.alias, "brightfen");
  EXPECT_EQ(again.baseUrl, "http://127.0.0.1:1/api/");
  EXPECT_EQ(again.primaryColor, 0xFF009967u);
  FlavorConfig::resetForTesting();
}

TEST(FlavorConfigTest, RunTimeFieldsChangeOnTheOneInstance) {
  auto& config = testing::freshBrightfenConfig();
  FlavorConfig::instance().baseUrl = "http://linked/";
  FlavorConfig::instance().guestMode = true;
  EXPECT_EQ(config.baseUrl, "http://linked/");
  // Passing an empty config returns the existing instance. A newly made one would have guestMode
  // off.
  EXPECT_TRUE(FlavorConfig::create({}).guestMode);
  FlavorConfig::resetForTesting();
}

TEST(FlavorConfigTest, EditionValuesComeFromTheSettingsAndFieldsLeftOutReadAsNothing) {
  const auto& c = testing::freshBrightfenConfig();
  // Both start from the same setting; baseUrl may change at run time, as the test above does.
  EXPECT_EQ(c.baseUrl, c.baseUrlAlias);
  EXPECT_EQ(c.firebaseUrl, "http://127.0.0.1:1/rtdb/");
  EXPECT_EQ(c.firebaseOptions.projectId, "brightfen-test");
  EXPECT_EQ(c.appId, "1234567890");
  EXPECT_EQ(c.websiteDomainUrl, "http://127.0.0.1:1/web/");
  EXPECT_EQ(flavorIndex(c.flavor), 435);
  EXPECT_EQ(themeIndex(c.theme), 21);

  // Fields nobody set stay empty, which lets callers tell "not set" from a real value and pick
  // their own fallback.
  EXPECT_FALSE(c.appVersion);
  EXPECT_FALSE(c.temporaryFirebaseUrl);
  EXPECT_FALSE(c.currentLinkedCourseId);
  EXPECT_FALSE(c.remoteAppConfig);
  EXPECT_FALSE(c.splashBgColor);                  // the splash falls back to white
  EXPECT_FALSE(c.buyButtonTextInCourseOverview);  // the overview falls back to "Buy"
  EXPECT_TRUE(c.packageName.empty());
  EXPECT_TRUE(c.dateTimeInRecorded);
  EXPECT_EQ(c.vodTitle, "VOD");
  EXPECT_TRUE(c.tabLayoutConfig.has_value());
  FlavorConfig::resetForTesting();
}

TEST(FlavorConfigTest, EnumerationsHaveTheirTextForms) {
  EXPECT_EQ(toString(Flavors::brightfen), "Flavors.brightfen");
  EXPECT_EQ(toString(flavorAt(435)), "Flavors.brightfen");
  // An index without a named edition still has a text form, made from its number.
  EXPECT_EQ(toString(flavorAt(12)), "Flavors.flavor12");
  EXPECT_EQ(toString(Themes::themeTessivar), "Themes.themeTessivar");
  EXPECT_EQ(toString(themeAt(0)), "Themes.theme0");
  EXPECT_EQ(toString(AppType::mirelo), "AppType.mirelo");
  EXPECT_EQ(toString(Fonts::poppins), "Fonts.poppins");
  EXPECT_EQ(fontFamilyName(Fonts::poppins), "Poppins");
  EXPECT_EQ(toString(TabBarStyle::buttons), "TabBarStyle.buttons");
  EXPECT_EQ(toString(TabBarStyle::normal), "TabBarStyle.normal");

  // Valid theme indexes run from 0 to 82, so 83 is the first one refused.
  EXPECT_THROW(themeAt(83), std::out_of_range);
  EXPECT_THROW(flavorAt(-1), std::out_of_range);
  EXPECT_EQ(themeIndex(themeAt(82)), 82);
}

TEST(FlavorConfigTest, TileKindsKeepTheirIndexAndDocumentNames) {
  EXPECT_EQ(tileTypeIndex(TileType::folderFilter1), 27);
  // newBlog is the last kind, so its index is the count less one. A kind added after it breaks
  // this check.
  EXPECT_EQ(tileTypeIndex(TileType::newBlog), tileTypeCount - 1);
  EXPECT_EQ(typeName(TileType::tests), "TEST_SERIES");
  // A kind without a document name gives an empty text, not an error.
  EXPECT_EQ(typeName(TileType::mainPrimary), "");
  // Shared names resolve to the earlier kind.
  EXPECT_EQ(tileTypeFromName("SHORTS"), TileType::shorts);
  // An empty name is a match and gives stockTracker, whereas an unknown name gives no value.
  // Callers can't treat the two alike.
  EXPECT_EQ(tileTypeFromName(""), TileType::stockTracker);
  EXPECT_EQ(tileTypeFromName("NO_SUCH_TILE"), std::nullopt);
}

TEST(SecondaryHomeRecordsTest, DefaultsAndTextForms) {
  const SecondaryHomeConfig home;
  // The trailing space is part of the default title.
  EXPECT_EQ(home.myCoursesTitle, "My Courses ");
  EXPECT_EQ(home.folderFilter4Title, "Mentorship");
  EXPECT_EQ(home.folderFilter3ExamId, "3");
  EXPECT_TRUE(home.showFolderCourses);
  EXPECT_FALSE(home.showFreeTests);
  // Passes for unset as well as false; the next check is stricter and requires the field to be
  // unset.
  EXPECT_FALSE(home.showMarketNews.value_or(false));
  EXPECT_FALSE(home.showStockTracker.has_value());

  const auto& c = testing::freshBrightfenConfig();
  EXPECT_EQ(c.myZoneConfig.toString(), "MyZoneConfig(hasLiveAndUpcoming: true, hasCourses: true, hasTests: true)");
  // This toJson returns finished text, while the one for FreeCourseConfig below returns a JSON
  // value that needs dump.
  EXPECT_EQ(c.myZoneConfig.toJson(), R"({"hasLiveAndUpcoming":true,"hasCourses":true,"hasTests":true})");
  EXPECT_EQ(c.freeCourseConfig.toString(), "FreeCourseConfig(showLive: true, showRecorded: true)");
  EXPECT_EQ(c.freeCourseConfig.toJson().dump(), R"({"showLive":true,"showRecorded":true})");
  FlavorConfig::resetForTesting();
}

TEST(SecondaryHomeRecordsTest, RecordsCompareAndHashByValue) {
  const FreeCourseConfig a{.showLive = true, .showRecorded = true};
  const FreeCourseConfig b{.showLive = true, .showRecorded = true};
  const FreeCourseConfig c{.showLive = true, .showRecorded = false};
  EXPECT_EQ(a, b);
  // Equal records must hash alike, or unordered containers would fail to find them.
  EXPECT_EQ(std::hash<FreeCourseConfig>{}(a), std::hash<FreeCourseConfig>{}(b));
  EXPECT_NE(a, c);

  std::unordered_set<MyZoneConfig> zones;
  zones.insert({true, true, true});
  zones.insert({true, true, true});
  zones.insert({false, true, true});
  // Three inserts leave two entries because the second equals the first.
  EXPECT_EQ(zones.size(), 2u);
}

}  // namespace
}  // namespace app
