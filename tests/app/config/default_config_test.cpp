/*
 * Checks the app-wide defaults and how a remote configuration is copied into the one FlavorConfig
 * instance. The tests set fields on that instance or hand over a configuration, call a
 * DefaultConfig function, then read back its result or the changed fields. Since the instance is
 * shared by the whole process, the fixture builds a new one before each test and drops it
 * afterwards. Much of the checking concerns what an absent, null or empty value means, which
 * differs from setting to setting.
 */
#include "app/config/default_config.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/models/home/social_link_model.h"
#include "app/models/json.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

class DefaultConfigTest : public ::testing::Test {
 protected:
  // Starts each test from the edition's build-time values, so fields changed by an earlier test
  // can't leak in.
  void SetUp() override { testing::freshBrightfenConfig(); }
  void TearDown() override { FlavorConfig::resetForTesting(); }
};

TEST_F(DefaultConfigTest, ReviewModeIsATesterOrAGuest) {
  struct Case {
    bool testMode, guestMode, review;
  };
  // Covers the full truth table: either flag alone is enough, and only false with false gives no
  // review mode.
  for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true}, Case{false, false, false}}) {
    FlavorConfig::instance().testMode = c.testMode;
    FlavorConfig::instance().guestMode = c.guestMode;
    EXPECT_EQ(DefaultConfig::inReviewMode(), c.review) << c.testMode << c.guestMode;
  }
}

TEST_F(DefaultConfigTest, DrawerPutsTheEditionsEntriesAfterProfile) {
  NavDrawerItem own;
  own.title = "Own";
  // One edition entry is passed in; it should land at index 5, right after Profile, and push Rate,
  // Share and Logout back by one.
  const auto items = DefaultConfig::navItems({own});
  std::vector<std::string> titles;
  for (const auto& item : items) titles.push_back(item.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Home", "My Zone", "Purchases", "Select Class", "Profile", "Own", "Rate",
                                              "Share", "Logout"}));
  EXPECT_EQ(items[0].leadingAsset, "assets/images/drawer_home.png");
  EXPECT_EQ(items[2].leadingAsset, "assets/images/drawer_my_purchases.png");
  EXPECT_EQ(items[3].icon, "class_outlined");
  EXPECT_EQ(items[3].itemType, NavDrawerItemType::appCategory);
  // Entries that open a screen carry their target in goTo, with the title repeated for that
  // screen.
  EXPECT_EQ(items[1].goTo->screen, AppScreen::myZone);
  EXPECT_EQ(items[1].goTo->title, "My Zone");
  EXPECT_EQ(items[8].itemType, NavDrawerItemType::logout);
  EXPECT_EQ(items[8].itemTextColor, argb::black);
  // Index 6 is Rate here, because the edition's entry occupies index 5.
  EXPECT_FALSE(items[6].showInTestMode);
  for (const auto& item : items) EXPECT_FALSE(item.showInGuestMode) << item.title;
  // Home, Profile and Logout stay for testers.
  EXPECT_TRUE(items[0].showInTestMode && items[4].showInTestMode && items[8].showInTestMode);

  const auto standard = DefaultConfig::navItems({});
  // Nine entries above less the edition's own one leaves eight, with Logout still last.
  EXPECT_EQ(standard.size(), 8u);
  EXPECT_EQ(standard.back().title, "Logout");
}

TEST_F(DefaultConfigTest, CourseTabOrderingDefaults) {
  const auto& o = DefaultConfig::courseTabOrdering();
  // Only the tabs at 0, 1 and 11 are switched on by default. The index is streamed so that a
  // failure names the tab.
  for (std::size_t i = 0; i < o.switches.size(); ++i) EXPECT_EQ(o.switches[i], i == 0 || i == 1 || i == 11) << i;
  // The default order is the identity: the tab at index i sits at position i.
  for (std::size_t i = 0; i < o.positions.size(); ++i) EXPECT_EQ(o.positions[i], static_cast<int>(i));
  // A newly built edition config starts with this same ordering.
  EXPECT_EQ(FlavorConfig::instance().courseTabOrdering, o);
}

// A configuration whose course and basic sections hold the given values.
std::shared_ptr<const ConfigurationModel> configurationWith(const models::Json& course, const models::Json& basic) {
  models::Json data = models::Json::object();
  for (const char* key : {"paid_course", "course", "test_pass", "current_affairs", "basic", "folder_course",
                          "filter_key", "test", "sections", "social", "study_material"})
    data[key] = models::Json::object();
  data["course"] = course;
  // Has to follow the assignment above, which replaces the whole section and would discard a key
  // set earlier.
  data["course"]["VIDEO_MARK_AS_COMPLETE"] = "1";
  data["basic"] = basic;
  return std::make_shared<const ConfigurationModel>(ConfigurationModel::fromReply(data));
}

TEST_F(DefaultConfigTest, ConfigurationSetsTheCourseDisplay) {
  struct Case {
    models::Json course;
    std::string vodTitle;
    bool dateTime, validity;
  };
  // A switch is on only for the text "1": "true", "" and "0" read as off, as does a missing key. A
  // missing VOD_TITLE gives "VOD".
  const std::vector<Case> cases = {
      {models::Json::object(), "VOD", false, false},
      {{{"VOD_TITLE", "Recorded"}, {"SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER", "1"}}, "Recorded", true, false},
      {{{"SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER", "true"}, {"ENABLE_COURSE_VALIDITY", "1"}}, "VOD", false, true},
      {{{"SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER", ""}, {"ENABLE_COURSE_VALIDITY", "0"}}, "VOD", false, false},
  };
  auto& config = FlavorConfig::instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.course.dump());
    config.dateTimeInRecorded = true;  // the edition's build-time value is overwritten
    // The basic section stays empty, so the results depend on the course values alone.
    DefaultConfig::setConfigurationDataToFlavorConfig(*configurationWith(c.course, models::Json::object()));
    EXPECT_EQ(config.vodTitle, c.vodTitle);
    EXPECT_EQ(config.dateTimeInRecorded, c.dateTime);
    // One configuration key drives two fields, and they must stay equal.
    EXPECT_EQ(config.showDateTimeInCourseContent, c.dateTime);
    EXPECT_EQ(config.showCourseValidityInDescription, c.validity);
  }
}

TEST_F(DefaultConfigTest, RefererFollowsTheHeldConfiguration) {
  auto& config = FlavorConfig::instance();
  auto settings = testing::sampleSettings();
  settings.defaultPlayerReferer = "https://player.default/";
  // The fallback referer is read from the installed settings, so this must happen before any
  // header is requested.
  EditionSettings::install(settings);
  const std::string fallback = settings.defaultPlayerReferer;
  struct Case {
    const char* name;
    std::shared_ptr<const ConfigurationModel> held;
    std::string referer;
  };
  // Empty and null codes differ: null or a missing key falls back to the edition's referer, while
  // an empty text is taken as a real value and sent as it is.
  const std::vector<Case> cases = {
      {"none held", nullptr, fallback},
      {"no code", configurationWith(models::Json::object(), models::Json::object()), fallback},
      {"null code", configurationWith(models::Json::object(), {{"PLAYER_REFERAL_CODE", nullptr}}), fallback},
      {"code", configurationWith(models::Json::object(), {{"PLAYER_REFERAL_CODE", "https://p.test/"}}), "https://p.test/"},
      {"empty code", configurationWith(models::Json::object(), {{"PLAYER_REFERAL_CODE", ""}}), ""},
  };
  for (const auto& c : cases) {
    // Replaces the held configuration on each round, so the header must be worked out per call and
    // not remembered from the previous case.
    config.remoteAppConfig = c.held;
    const auto header = DefaultConfig::getRefererHeader();
    // Stops here if the header map isn't a single entry, since at() below would throw on a missing
    // key.
    ASSERT_EQ(header.size(), 1u) << c.name;
    EXPECT_EQ(header.at("Referer"), c.referer) << c.name;
  }
}

TEST_F(DefaultConfigTest, DownloadsGoAtLogoutUnlessTheConfigurationSaysZero) {
  auto& config = FlavorConfig::instance();
  // Tells whether downloads would be removed under the given basic section. The answer must be
  // ready at once because the configuration is already held in memory; a result still pending
  // counts as false and fails the EXPECT_TRUE cases.
  auto removes = [](const models::Json& basic) {
    FlavorConfig::instance().remoteAppConfig = configurationWith(models::Json::object(), basic);
    auto result = DefaultConfig::getDownlaodClear();
    return result.isReady() && result.get();
  };
  EXPECT_FALSE(removes({{"REMOVE_DOWNLOAD_ON_LOGOUT", "0"}}));
  EXPECT_TRUE(removes({{"REMOVE_DOWNLOAD_ON_LOGOUT", "1"}}));
  // Only the exact text "0" keeps the downloads; an empty or missing value removes them.
  EXPECT_TRUE(removes({{"REMOVE_DOWNLOAD_ON_LOGOUT", ""}}));
  EXPECT_TRUE(removes(models::Json::object()));
  config.remoteAppConfig = nullptr;  // and nothing stored: covered against the store in the endpoint tests
}

TEST_F(DefaultConfigTest, SocialLinksFillTheHelpContacts) {
  auto& config = FlavorConfig::instance();
  // An empty list is accepted and leaves the contact as empty text.
  DefaultConfig::setSocialLinksToFlavorConfig({});
  EXPECT_EQ(config.whatsappInHelp, "");
  using Type = SocialLinkType;
  DefaultConfig::setSocialLinksToFlavorConfig({{.type = Type::whatsapp, .url = "111"},
                                               {.type = Type::phone, .url = "222"},
                                               {.type = Type::whatsapp, .url = "333"}});
  EXPECT_EQ(config.whatsappInHelp, "333");  // the later link wins
  EXPECT_EQ(config.phoneNumber, "222");
  // A link without a URL clears the number set before, while a contact whose type isn't in the
  // list keeps its value: whatsapp stays 333.
  DefaultConfig::setSocialLinksToFlavorConfig({{.type = Type::phone}});
  EXPECT_EQ(config.phoneNumber, "");
  EXPECT_EQ(config.whatsappInHelp, "333");
}

}  // namespace
}  // namespace app
