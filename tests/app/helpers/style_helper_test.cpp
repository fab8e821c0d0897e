/*
 * Checks which screens, cards and styles the static hooks of StyleHelper pick for a given edition
 * and look. The hooks get no configuration as an argument, so the fixture steers them through one
 * shared FlavorConfig, whose flavor and theme it rewrites between calls. A test therefore sets the
 * edition or look first and calls the hook afterwards. Expectations placed before any such change
 * hold for the fresh configuration that SetUp installs.
 */
#include "app/helpers/style_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "app/config/app_colors.h"
#include "app/config/flavor_config.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/my_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/live/course_live_data.h"
#include "app/screens/catalogue/my_course_card.h"
#include "app/screens/folder_courses/folder_content_tiles.h"
#include "app/screens/live/live_upcoming_card.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

class StyleHelperTest : public ::testing::Test {
 protected:
  // Keeps the address of the shared configuration without owning it. A write through config_ is
  // what the next hook call sees, so the pointer is for use only between SetUp and TearDown.
  void SetUp() override { config_ = &testing::freshBrightfenConfig(); }
  // The configuration outlives the fixture object, so without this reset an edition or look set
  // here would leak into whatever test runs next in the same process.
  void TearDown() override { FlavorConfig::resetForTesting(); }
  void asEdition(int position) { config_->flavor = flavorAt(position); }
  void withLook(int position) { config_->theme = themeAt(position); }
  FlavorConfig* config_ = nullptr;
};

// The first expectation runs before any edition is set and so pins the choice of the fresh
// configuration. The table then covers editions that differ from it in the screen, the colours or
// both.
TEST_F(StyleHelperTest, SignedOutFirstScreenByEdition) {
  const auto mine = StyleHelper::getCustomWelcomeScreen();
  EXPECT_EQ(mine, (WelcomeScreenChoice{WelcomeScreen::pemblosarStyleOpening, argb::white, argb::white, argb::transparent}));

  struct Case {
    int edition;
    WelcomeScreenChoice choice;
  };
  // Colours given as {} are those the edition does not choose. Edition 312, for instance, sets
  // only the first of the three, and the comparison covers the empty ones too.
  for (const Case& c : {
           Case{434, {WelcomeScreen::opening, {}, {}, {}}},
           Case{436, {WelcomeScreen::opening, {}, {}, {}}},
           Case{438, {WelcomeScreen::pemblosarStyleOpening, argb::black, argb::black, argb::transparent}},
           Case{320, {WelcomeScreen::pemblosarStyleOpening, 0xFF0654B1, 0xFFAEAEAE, argb::white}},
           Case{371, {WelcomeScreen::pemblosarStyleOpening, 0xFF8A6791, 0xFF8A6791, argb::transparent}},
           Case{312, {WelcomeScreen::yembroskStyleOpening, argb::black, {}, {}}},
           Case{442, {WelcomeScreen::trevolaskoLoginOnboarding, {}, {}, {}}},
       }) {
    asEdition(c.edition);
    EXPECT_EQ(StyleHelper::getCustomWelcomeScreen(), c.choice) << c.edition;
  }
}

TEST_F(StyleHelperTest, EditionChoicesOfScreensAndCards) {
  EXPECT_EQ(StyleHelper::getPaymentSuccessScreen(), PaymentSuccessScreen::home);
  EXPECT_FALSE(StyleHelper::hasVideoDisclaimerScreen());
  EXPECT_FALSE(StyleHelper::getLeadingCustomWidgetForFolderCourses());
  EXPECT_EQ(StyleHelper::getFeaturedVideoCard(), CardFamily::standard);
  EXPECT_EQ(StyleHelper::getSubFolderContentScreen(), SubFolderContentScreenKind::subFolderContentScreen);
  // This edition's card always opens the course from the top folder.
  EXPECT_EQ(StyleHelper::getFolderLevelCourseCard("17"),
            (FolderLevelCourseCardChoice{FolderLevelCourseCard::folderLevelCourseTile, "-1", std::nullopt}));

  // The same argument gives a different parent here: "17" is passed through, whereas the fresh
  // edition above replaced it with "-1". Checking only one edition would not show that the id
  // depends on the edition.
  asEdition(398);
  EXPECT_EQ(StyleHelper::getFolderLevelCourseCard("17").initialParentId, "17");
  asEdition(247);
  EXPECT_EQ(StyleHelper::getPaymentSuccessScreen(), PaymentSuccessScreen::ostravellePostPaymentCongratulations);
  EXPECT_EQ(StyleHelper::getLeadingCustomWidgetForFolderCourses(), (ConnectYouTubeWidgetArgs{"2", "2"}));
  asEdition(419);
  EXPECT_EQ(StyleHelper::getQuickLinksCard(), CardFamily::rembrovi);
}

// The card hooks give every edition and look the same card, built from their arguments alone.
TEST_F(StyleHelperTest, CardHooksBuildTheirCardFromTheArgumentsInEveryEdition) {
  using models::Json;
  using models::JsonValue;
  // The four models get different ids, 11 to 14, so a card built from the wrong argument fails the
  // id comparison instead of matching by chance.
  models::MyCourseData bought;
  bought.id = JsonValue(Json("11"));
  models::AllCourseData found;
  found.id = JsonValue(Json("12"));
  models::CourseRecordData item;
  item.id = JsonValue(Json("13"));
  models::CourseLiveData live;
  live.id = JsonValue(Json("14"));
  const std::vector<std::string> history{"13"};

  for (int edition : {435, 398, 417, 247}) {
    SCOPED_TRACE(edition);
    asEdition(edition);
    // Edition 398 is paired with look 22 and the others with look 21, so both settings vary over
    // the loop while the expected cards stay the same.
    withLook(edition == 398 ? 22 : 21);
    // Exactly one of the two course pointers is set in a valid call, and it decides which type the
    // card's variant holds. The returned ViewRef is kept in a local because the raw pointer taken
    // from it below must not outlive the card.
    const engine::ViewRef mineCard = StyleHelper::getMyCourseCard(&bought, nullptr, "1");
    const auto* mine = dynamic_cast<const MyCourseCard*>(mineCard.get());
    // The cast gives null for a card of another type. The ASSERT leaves the whole test at that
    // point, before the dereferences below, so later editions are then not run.
    ASSERT_NE(mine, nullptr);
    // std::get throws if the variant holds the other course type, so this line checks the chosen
    // alternative as well as the id.
    EXPECT_EQ(std::get<models::MyCourseData>(mine->course).id, bought.id);
    EXPECT_EQ(mine->expiryFlag, "1");
    const engine::ViewRef searchedCard = StyleHelper::getMyCourseCard(nullptr, &found, "0");
    const auto* searched = dynamic_cast<const MyCourseCard*>(searchedCard.get());
    ASSERT_NE(searched, nullptr);
    EXPECT_EQ(std::get<models::AllCourseData>(searched->course).id, found.id);
    EXPECT_THROW(StyleHelper::getMyCourseCard(nullptr, nullptr, "0"), std::invalid_argument);

    const engine::ViewRef topCard = StyleHelper::getFolderCourseContentCard(item, found, history);
    const auto* top = dynamic_cast<const FolderCourseContentTile*>(topCard.get());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->item.id, item.id);
    EXPECT_EQ(top->course.id, found.id);
    EXPECT_EQ(top->watchHistory, history);
    EXPECT_FALSE(top->fromSubFolder);
    const engine::ViewRef subCard = StyleHelper::getSubFolderContentCard(item, found, "2", history);
    const auto* sub = dynamic_cast<const SubFolderContentTile*>(subCard.get());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->fromSubFolder) << "a folder opens in the list's place";
    EXPECT_EQ(sub->watchHistory, history);

    // The three flags are positional: purchased, free, folder-wise. The false in the middle
    // exposes a swap with either neighbour, but swapping the first and the last would go
    // unnoticed.
    const engine::ViewRef videoCard = StyleHelper::getRecordedVideoCard(item, true, false, true, found);
    const auto* video = dynamic_cast<const CourseRecordedVideoCard*>(videoCard.get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->item.id, item.id);
    EXPECT_TRUE(video->isPurchased);
    EXPECT_FALSE(video->isFree);
    EXPECT_TRUE(video->isFolderWise);
    EXPECT_EQ(video->course.id, found.id);

    const engine::ViewRef upcomingCard = StyleHelper::getLiveUpcommingCard(live, false);
    const auto* upcoming = dynamic_cast<const LiveUpcomingCard*>(upcomingCard.get());
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upcoming->live.id, live.id);
    EXPECT_FALSE(upcoming->isLive);
  }
}

TEST_F(StyleHelperTest, SignInButtonStyleByLook) {
  const auto mine = StyleHelper::loginButtonStyle();
  EXPECT_EQ(mine.background, 0xFF009967u);
  EXPECT_EQ(mine.cornerRadius, 20);
  EXPECT_EQ(mine.elevation, 5);
  withLook(23);
  // Compares the whole style, so look 23 must match the fresh look in every field that the
  // equality covers, not just in the three values checked above.
  EXPECT_EQ(StyleHelper::loginButtonStyle(), mine);
  withLook(24);
  const auto look24 = StyleHelper::loginButtonStyle();
  EXPECT_EQ(look24.background, argb::white);
  EXPECT_EQ(look24.cornerRadius, 25);
  withLook(14);
  EXPECT_EQ(StyleHelper::loginButtonStyle().border, (OutlineBorderValue{12, 1, argb::white}));
}

TEST_F(StyleHelperTest, FolderCourseTabBarAndPadding) {
  const auto bar = StyleHelper::getFolderCourseTabBar();
  ASSERT_TRUE(bar.buttons);
  EXPECT_EQ(bar.buttons->selectedBackground, AppColors::primaryColor);
  EXPECT_EQ(bar.buttons->unselectedLabel, argb::black);
  EXPECT_EQ(bar.buttons->height, 46);
  // A tab colour set in the configuration wins over AppColors::primaryColor. The second call must
  // build the bar anew to show it, so the bar cannot be cached.
  config_->folderCourseSelectedTabColor = 0xFF112233;
  EXPECT_EQ(StyleHelper::getFolderCourseTabBar().buttons->selectedBackground, 0xFF112233u);
  withLook(22);
  // The tab colour set above is still in force, which shows that a colour alone does not bring the
  // buttons back under look 22. The padding and text expectations below run under this look as
  // well.
  EXPECT_FALSE(StyleHelper::getFolderCourseTabBar().buttons);

  EXPECT_EQ(StyleHelper::overAllPadding(), (Insets{15, 5, 15, 5}));
  EXPECT_FALSE(StyleHelper::enhanceButtonStyle());
  EXPECT_EQ(StyleHelper::mainHeadingStyle(), (TextStyleValue{argb::white, 22.0, 500}));
}

}  // namespace
}  // namespace app
