/*
 * Checks how one edition of the app presents a course: its two plans and their price texts, the
 * course overview with its buy button, the tabbed folder page and the batch card. Courses are
 * built from JSON by batch(), and the screens are then driven by taps on keys and texts. The
 * flavor and theme live in the FlavorConfig singleton, which outlasts a test, so the tests that
 * change them first note the standard values and put them back. They have to be set before a
 * screen is shown, because the choice of card, page and overview depends on them.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/folder_course_helper.h"
#include "app/screens/folder_courses/folder_course_lists.h"
#include "app/screens/folder_courses/folder_course_overview.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/quintaveo/plan_data.h"
#include "app/screens/quintaveo/quintaveo_folder_course_overview.h"
#include "app/screens/quintaveo/quintaveo_folder_level_course_tile.h"
#include "app/screens/quintaveo/quintaveo_sub_folder_content_screen.h"
#include "app/screens/video_player/general_video_player.h"
#include "tests/app/screens/course_catalogue/extras_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using engine::find::textContaining;
using Key = engine::ValueKey<std::string>;

// The extra text is pasted in before the closing brace, so it must be empty or start with a comma.
// It may repeat a key: the free-course test adds a second "price" of "0" and relies on the later
// one replacing "700".
models::AllCourseData batch(const std::string& extra) {
  return models::AllCourseData::fromJson(models::Json::parse(
      R"({"id": "31", "course_name": "JEE Main Mock Batch", "course_thumbnail": "", "type": "COURSE",
          "folder_wise_course": "1", "price": "700", "mrp": "1000")" + extra + "}"));
}

TEST(PlanData, TwoFixedPlansOverTheCoursesPricingPlans) {
  const auto plans = PlanData::getPlans(batch(R"(, "pricing_plans": [{"id": "p1", "price": "700", "mrp": "1000"}])"));
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0].name, "Pro");
  EXPECT_EQ(plans[0].featureLines.size(), 6u);
  // The discount is the part of the mrp that is saved: (1000 - 700) / 1000 gives 30%.
  EXPECT_EQ(plans[0].priceTexts(), (PriceTexts{"₹700", "₹1000", "30% OFF"}));
  EXPECT_EQ(plans[1].name, "Pro Max");
  EXPECT_FALSE(plans[1].pricingPlan) << "a second plan only over a second pricing plan";
  // Without a pricing plan there is nothing to show, so the texts equal a default-made PriceTexts.
  EXPECT_EQ(plans[1].priceTexts(), PriceTexts{});

  struct Case {
    std::optional<std::string> price, mrp;
    PriceTexts texts;
  };
  // The mrp is left out when it equals the price (700 / 700) or is missing, but it stays when it
  // is lower (1200 / 1000), then without a discount. A zero mrp gives no percentage, and a missing
  // price gives an empty text rather than no text.
  for (const Case& c : {Case{"700", "700", {"₹700", std::nullopt, std::nullopt}},
                        Case{"700", std::nullopt, {"₹700", std::nullopt, std::nullopt}},
                        Case{"1200", "1000", {"₹1200", "₹1000", std::nullopt}},
                        Case{"-5", "0", {"₹-5", "₹0", std::nullopt}},
                        Case{std::nullopt, "1000", {"", "₹1000", std::nullopt}}})
    EXPECT_EQ(priceTextsFor(c.price, c.mrp), c.texts) << c.price.value_or("none") << " / " << c.mrp.value_or("none");
}

class QuintaveoTest : public testing::ExtrasFixture {
 protected:
  // The plan the purchase went on with: none when the flow asks with its plan sheet.
  std::string purchasedPlan() {
    const auto sheet = byType<IndividualPaymentDialog>();
    // Buying leads either to the plan sheet or straight to the payment dialog, so the wait ends on
    // whichever comes first. EXPECT is used because ASSERT can't return from a function that
    // yields a string; after a timeout the result is "" but the failure is already recorded.
    EXPECT_TRUE(tester->pumpUntil([&] { return tester->exists(text("Choose Your Plan")) || tester->exists(sheet); }));
    if (!tester->exists(sheet)) return "";
    const auto& request = dynamic_cast<const IndividualPaymentDialog&>(tester->element(sheet).view()).request;
    // The "?" keeps a dialog opened without a plan apart from the "" of the plan sheet, so neither
    // passes for the other.
    return request.coursePricingPlan ? models::textForm(request.coursePricingPlan->id) : "?";
  }
};

TEST_F(QuintaveoTest, OnePricingPlanLeavesProMaxWithoutAPlan) {
  showScreen(std::make_shared<QuintaveoFolderCourseOverview>(
      batch(R"(, "is_paid": "0", "pricing_plans": [{"id": "p1", "price": "700", "mrp": "1000"}])")));
  tester->pump();
  // This heading belongs to the overview. The sheet that purchasedPlan() waits for says "Choose
  // Your Plan", so the two can't be confused.
  ASSERT_TRUE(tester->exists(text("Choose a Plan")));
  EXPECT_TRUE(tester->exists(text("₹700")) && tester->exists(text("₹1000")) && tester->exists(text("30% OFF")));
  // Pro Max is the second plan and the course has one pricing plan, so selecting it must take the
  // mrp and the discount off the price bar.
  tester->tap(byKey(Key("plan-Pro Max")));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Pro Max includes")));
  EXPECT_FALSE(tester->exists(byKey(Key("overview-mrp"))));
  EXPECT_FALSE(tester->exists(text("30% OFF")));
  tester->tap(byKey(Key("overview-buy")));
  tester->pumpAndSettle();
  EXPECT_EQ(purchasedPlan(), "") << "no preselected plan";
  // Leaves the plan sheet so that the overview's plans can be tapped again.
  tester->pageBack();
  tester->pumpAndSettle();
  tester->tap(byKey(Key("plan-Pro")));
  tester->pump();
  tester->tap(byKey(Key("overview-buy")));
  tester->pumpAndSettle();
  // Pro stands over the first pricing plan, so its id goes into the payment request and the sheet
  // is skipped.
  EXPECT_EQ(purchasedPlan(), "p1");
}

TEST_F(QuintaveoTest, AFreeCourseShowsNeitherPlansNorThePriceBarAndTheQuestionsArrive) {
  showScreen(std::make_shared<QuintaveoFolderCourseOverview>(
      batch(R"(, "price": "0", "course_description": "<p>Full syllabus</p>", "pricing_plans": [{"id": "p1", "price": "700"}])")));
  // Waiting for the questions first means the absences below are checked on a filled page, not on
  // a first frame that has yet to load. The price of "0" makes the course free although its
  // pricing plan says 700.
  ASSERT_TRUE(pumpUntilShown(text("Frequently Asked Questions")));
  EXPECT_FALSE(tester->exists(text("Choose a Plan")));
  EXPECT_FALSE(tester->exists(byKey(Key("overview-buy"))));
  EXPECT_TRUE(tester->exists(text("This Batch Includes")));
  EXPECT_TRUE(pumpUntilShown(text("Our Faculties")));
  EXPECT_TRUE(tester->exists(text("Dr. Meera Iyer")));
  tester->tap(text("Can I ask doubts?"));
  tester->pump();
  EXPECT_TRUE(tester->exists(textContaining("doubt section")));
}

TEST_F(QuintaveoTest, TheDemoVideoPlaysInTheOverview) {
  showScreen(std::make_shared<QuintaveoFolderCourseOverview>(batch(R"(, "course_demo_video": "https://cdn.test/demo.mp4")")));
  tester->pump();
  ASSERT_TRUE(tester->exists(byType<GeneralVideoPlayer>()));
  const auto& player = static_cast<const GeneralVideoPlayer&>(tester->element(byType<GeneralVideoPlayer>()).view());
  EXPECT_EQ(player.url, "https://cdn.test/demo.mp4");
  EXPECT_TRUE(player.autoPlay);
}

TEST_F(QuintaveoTest, TheEditionOpensAFolderWithinAFolderOnItsTabbedPage) {
  const auto standard = FlavorConfig::instance().flavor;
  FlavorConfig::instance().flavor = flavorAt(398);
  // A plain page whose text element serves as the context to navigate from.
  showScreen(engine::Scaffold({.body = engine::Text("Mechanics")}));
  const auto folder = models::CourseRecordData::fromJson(models::Json{
      {"id", "411"}, {"Title", "Mechanics"}, {"material_type", "FOLDER"}, {"course_id", "40"},
      {"livestream_links", models::Json::array()}, {"low_latency_enabled", false}, {"links", models::Json::array()}});
  // The work is detached, so nothing awaits it here; pumpAndSettle() gives it the time to open the
  // page, with the edition's flavor still set.
  FolderCourseHelper::handleContentNavigation(folder, tester->element(text("Mechanics")), batch(R"(, "is_paid": "1")"), true).detach();
  tester->pumpAndSettle();
  // Put back before the assertions, because a failing ASSERT leaves the test at once and would
  // carry the flavor into later tests.
  FlavorConfig::instance().flavor = standard;
  ASSERT_TRUE(tester->exists(byType<QuintaveoSubFolderContentScreen>())) << tester->dumpTree();
  for (const char* tab : {"All", "Lectures", "Notes", "Tests"}) EXPECT_TRUE(tester->exists(text(tab))) << tab;
  ASSERT_TRUE(pumpUntilShown(text("Kinematics"))) << "the first tab lists the whole folder";
  EXPECT_TRUE(tester->exists(text("Mechanics Notes")));
}

TEST_F(QuintaveoTest, TheBatchCardsButtonsFollowTheKindAndTheBuyingState) {
  struct Case {
    std::string extra;
    std::optional<std::string> exploreText;
    std::vector<std::string> shown, hidden;
  };
  // Whether the course is bought switches the online card between trial and buy buttons and a
  // single explore button, whose label the third argument replaces. A classroom batch keeps "BOOK
  // A SEAT" in both states, but shows its registration price only until it is bought. The card
  // writes "Off" where the overview writes "OFF", and the texts must match exactly.
  const std::vector<Case> cases{
      {R"(, "is_paid": "0")", std::nullopt, {"FREE TRIAL", "Buy Now", "30% Off"}, {"BOOK A SEAT"}},
      {R"(, "is_paid": "1")", std::nullopt, {"Explore"}, {"Buy Now", "FREE TRIAL"}},
      {R"(, "is_paid": "1")", "Open", {"Open"}, {"Explore"}},
      {R"(, "is_paid": "0", "offline_flag": "1")", std::nullopt, {"BOOK A SEAT", "For registration", "₹1000"}, {"30% Off", "FREE TRIAL"}},
      {R"(, "is_paid": "1", "offline_flag": "1")", std::nullopt, {"BOOK A SEAT"}, {"For registration"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    showScreen(std::make_shared<QuintaveoFolderLevelCourseTile>(batch(c.extra), "-1", c.exploreText));
    tester->pump();
    for (const auto& shown : c.shown) EXPECT_TRUE(tester->exists(text(shown))) << shown;
    for (const auto& hidden : c.hidden) EXPECT_FALSE(tester->exists(text(hidden))) << hidden;
  }
  // The arrow of a classroom batch not bought opens the course page.
  showScreen(std::make_shared<QuintaveoFolderLevelCourseTile>(batch(R"(, "is_paid": "0", "offline_flag": "1")"), "-1"));
  tester->pump();
  tester->tap(byKey(Key("batch-open")));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<FolderLevelCoursesDetailScreen>()));
}

TEST_F(QuintaveoTest, TheEditionsFlavorAndThemeChooseItsCardAndItsOverview) {
  struct Case {
    int flavor, theme;
    bool batchCard;
    std::optional<std::string> exploreText;
    bool editionOverview;
  };
  const int standardFlavor = flavorIndex(FlavorConfig::instance().flavor);
  const int standardTheme = themeIndex(FlavorConfig::instance().theme);
  // The four cases vary flavor and theme apart from each other. In them the card follows the
  // flavor: 398 and 444 give the batch card, the standard one doesn't. The overview follows the
  // theme: 22 gives the edition's overview even with the standard flavor, while 444 with the
  // standard theme keeps the ordinary one.
  for (const Case& c : {Case{standardFlavor, standardTheme, false, std::nullopt, false}, Case{398, 22, true, std::nullopt, true},
                        Case{444, standardTheme, true, "Explore", false}, Case{standardFlavor, 22, false, std::nullopt, true}}) {
    SCOPED_TRACE(std::to_string(c.flavor) + " / " + std::to_string(c.theme));
    FlavorConfig::instance().flavor = flavorAt(c.flavor);
    FlavorConfig::instance().theme = themeAt(c.theme);
    showScreen(std::make_shared<FolderLevelCoursesScreen>(FolderLevelCoursesOptions{.title = "All Courses"}));
    ASSERT_TRUE(pumpUntilShown(text("Complete JEE Course 2027")));
    const auto batches = tester->all(byType<QuintaveoFolderLevelCourseTile>());
    EXPECT_EQ(!batches.empty(), c.batchCard);
    EXPECT_EQ(tester->exists(byType<FolderLevelCourseTile>()), !c.batchCard);
    // Runs zero times for the cases with the ordinary card, where exploreText has nothing to be
    // compared with.
    for (const auto* batch : batches)
      EXPECT_EQ(dynamic_cast<const QuintaveoFolderLevelCourseTile&>(batch->view()).exploreText, c.exploreText);

    // Here batch is the helper function again; the loop variable of that name ended with the loop
    // above.
    showScreen(std::make_shared<FolderLevelCoursesDetailScreen>(batch(R"(, "is_paid": "0")")));
    if (c.editionOverview) {
      EXPECT_TRUE(pumpUntilShown(byType<QuintaveoFolderCourseOverview>()));
      EXPECT_FALSE(tester->exists(byType<FolderLevelCourseOverViewScreen>()));
    } else {
      EXPECT_TRUE(pumpUntilShown(byType<FolderLevelCourseOverViewScreen>()));
      EXPECT_FALSE(tester->exists(byType<QuintaveoFolderCourseOverview>()));
    }
  }
  FlavorConfig::instance().flavor = flavorAt(standardFlavor);
  FlavorConfig::instance().theme = themeAt(standardTheme);
}

}  // namespace
}  // namespace app
