/*
 * Builds course cards from small JSON records and checks what they draw and where their buttons
 * lead. Several tests are tables of cases: a record is put together from the paid flag, the price
 * and some extra fields, shown through one fixture helper, and compared with the expected labels
 * or the next screen. The paid flag varies in JSON type as well as in value, because the cards
 * treat the number 0 and the text "0" differently. Where a payment sheet or details page opens,
 * the test reads its view's fields to see what the card handed over.
 */
#include <gtest/gtest.h>

#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/catalogue/my_course_card.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/linked_courses/linked_courses_screen.h"
#include "tests/app/screens/catalogue/catalogue_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using engine::find::textContaining;

// courseJson() puts these five lines into its records, which is where the expected count of 5
// feature widgets comes from.
constexpr const char* kFeatures =
    R"("course_feature_1": "Live", "course_feature_2": "Notes", "course_feature_3": "Tests", "course_feature_4": "PDFs", "course_feature_5": "Doubts")";

// Both arguments are pasted in as raw JSON, so the caller also picks the type: 0 gives a number,
// while "0" with its quotes gives a text. The result must end in the closing brace, because tests
// insert extra fields just before it.
std::string courseJson(const std::string& isPaid, const std::string& price) {
  return R"({"id": "7", "course_name": "Maths", "course_thumbnail": "https://cdn.brightfen.test/7.png", "course_slug": "maths", )" +
         std::string(kFeatures) + R"(, "is_paid": )" + isPaid + R"(, "price": )" + price + "}";
}

class CourseCardsTest : public testing::CatalogueFixture {
 protected:
  // The scroll view lets a card be taller than the test's surface. Settling finishes the pending
  // frames before the caller looks at the card.
  void showCard(engine::ViewRef card) {
    show(engine::Scaffold({.body = engine::SingleChildScrollView(std::move(card))}));
    tester->pumpAndSettle();
  }
};

TEST_F(CourseCardsTest, ThePriceFeaturesAndActionsFollowTheTwoTestsOfBought) {
  struct Case {
    const char* name;
    std::string isPaid, price;
    bool showsPrice;
    std::size_t features;
    std::vector<std::string> buttons;
  };
  // The text "0" is the telling case. The card offers "View Course" and no features, as for a
  // bought course, yet still shows the price, as for one not bought. The two tests of "bought"
  // therefore disagree on it, while they agree on the number 0, the number 1 and the text "1".
  for (const Case& c : {Case{"number 0", "0", R"("4999")", true, 5, {"View Details", "View Demo", "Buy Now"}},
                        // A free course enrols: a purchase of it would only be refused.
                        Case{"free", "0", R"("-10")", false, 5, {"View Details", "Buy for Free"}},
                        Case{"text 0", R"("0")", R"("4999")", true, 0, {"View Course"}},
                        Case{"bought", R"("1")", R"("4999")", false, 0, {"View Course"}},
                        Case{"bought as 1", "1", R"("4999")", false, 0, {"View Course"}}}) {
    showCard(std::make_shared<AllCourseCard>(course(courseJson(c.isPaid, c.price).c_str())));
    EXPECT_TRUE(tester->exists(text("Maths"))) << c.name;
    EXPECT_EQ(tester->exists(text("₹4999")), c.showsPrice) << c.name;
    EXPECT_EQ(tester->count(byType<FeatureWidget>()), c.features) << c.name;
    for (const auto& button : c.buttons) EXPECT_TRUE(tester->exists(text(button))) << c.name << ": " << button;
    // Buttons the case does not list must be missing, so a card that offers too much fails as
    // well.
    for (const char* absent : {"View Course", "View Demo", "Buy for Free", "Buy Now"})
      if (std::find(c.buttons.begin(), c.buttons.end(), absent) == c.buttons.end())
        EXPECT_FALSE(tester->exists(text(absent))) << c.name << ": " << absent;
  }
}

// The first record fails on a name that is a number. The other two both lack feature lines and
// differ only in the paid flag: with 1 the card is drawn, with 0 it is not, because only the
// unbought card needs those lines. A missing button is the sign that the card was not drawn.
TEST_F(CourseCardsTest, ACourseThatCannotBeDrawnShowsTheErrorViewInItsPlace) {
  showCard(std::make_shared<AllCourseCard>(course(R"({"course_name": 5, "course_thumbnail": "x", "is_paid": 1})")));
  EXPECT_FALSE(tester->exists(text("View Course")));
  // A bought course needs no feature lines.
  showCard(std::make_shared<AllCourseCard>(course(R"({"course_name": "Maths", "course_thumbnail": "x", "is_paid": 1})")));
  EXPECT_TRUE(tester->exists(text("View Course")));
  showCard(std::make_shared<AllCourseCard>(course(R"({"course_name": "Maths", "course_thumbnail": "x", "is_paid": 0})")));
  EXPECT_FALSE(tester->exists(text("Buy Now"))) << "not bought, without feature lines";
}

// A partner's course not bought: a free one is enrolled, never bought, as on the own cards.
TEST_F(CourseCardsTest, ALinkedCourseNotBoughtOffersBuyNowUnlessItIsFree) {
  struct Case {
    const char* name;
    std::string price, extra;
    std::vector<std::string> buttons;
  };
  for (const Case& c : {Case{"priced", R"("4999")", "", {"View Details", "View Demo", "Buy Now"}},
                        Case{"free", R"("-10")", "", {"View Details", "Buy for Free"}},
                        Case{"free folder course", R"("-10")", R"(, "folder_wise_course": "1")", {"Buy for Free"}}}) {
    std::string json = courseJson("0", c.price);
    // The extra text starts with a comma and goes in before the final brace, so {"id": "7", ...}
    // becomes {"id": "7", ..., "folder_wise_course": "1"}. An empty extra leaves the record as it
    // was.
    json.insert(json.size() - 1, c.extra);
    showCard(std::make_shared<LinkedCourseCard>(course(json.c_str())));
    for (const auto& button : c.buttons) EXPECT_TRUE(tester->exists(text(button))) << c.name << ": " << button;
    // "View Details" is in this list because a free folder course must not offer it, though a free
    // course without folders does.
    for (const char* absent : {"View Details", "View Demo", "Buy for Free", "Buy Now"}) {
      if (std::find(c.buttons.begin(), c.buttons.end(), absent) == c.buttons.end()) {
        EXPECT_FALSE(tester->exists(text(absent))) << c.name << ": " << absent;
      }
    }
  }
}

TEST_F(CourseCardsTest, TheButtonsOpenTheCoursesPlaces) {
  // The screen field names the expected place by a short word, and an empty one means the classic
  // course page. A word that no branch below handles reaches ADD_FAILURE(), so a new case cannot
  // pass unchecked.
  struct Case {
    std::string isPaid, price, extra, button, screen;
  };
  // The last two cases press the same button on a bought course. Only the extra fields differ, and
  // they turn "View Course" from the classic page to the folder page.
  for (const Case& c : {Case{"0", R"("4999")", "", "View Demo", ""},
                        Case{"0", R"("-10")", "", "Buy for Free", "free"},
                        Case{"0", R"("4999")", "", "Buy Now", "payment"},
                        Case{"1", R"("4999")", "", "View Course", ""},
                        Case{"1", R"("4999")", R"(, "folder_wise_course": "1", "type": "COURSE")", "View Course", "folder"}}) {
    std::string json = courseJson(c.isPaid, c.price);
    json.insert(json.size() - 1, c.extra);
    showCard(std::make_shared<AllCourseCard>(course(json.c_str())));
    tester->tap(text(c.button));
    tester->pumpAndSettle();
    if (c.screen == "folder") {  // the folder course's own page
      EXPECT_TRUE(tester->exists(byType<FolderLevelCoursesDetailScreen>())) << c.button;
      continue;
    }
    if (c.screen == "payment") {  // a course with nothing to choose goes to its payment sheet
      EXPECT_TRUE(pumpUntilShown(byType<IndividualPaymentDialog>())) << c.button;
      // A cast to a reference throws when the view has another type, so the request is never read
      // from the wrong kind of view.
      const auto& sheet = dynamic_cast<const IndividualPaymentDialog&>(tester->element(byType<IndividualPaymentDialog>()).view());
      EXPECT_EQ(sheet.request.itemId, "7") << c.button;
      EXPECT_EQ(sheet.request.amount, "4999") << c.button;
      continue;
    }
    if (c.screen == "free") {  // enrolled at once, then home
      EXPECT_TRUE(pumpUntilShown(text("Transaction Successful: Maths is yours. Find it in My Courses."))) << c.button;
      continue;
    }
    if (c.screen.empty()) {  // the classic course page, once the stored configuration is read
      EXPECT_TRUE(pumpUntilShown(text("Recorded"))) << c.button;
      EXPECT_TRUE(tester->exists(text("Tests"))) << c.button;
      continue;
    }
    ADD_FAILURE() << "no check for the place " << c.screen;
  }
  // "View Details" hands the card's record to the details page, which asks for nothing.
  showCard(std::make_shared<AllCourseCard>(course(courseJson("0", R"("4999")").c_str())));
  tester->tap(text("View Details"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<CourseDetails>()));
  const auto& details = dynamic_cast<const CourseDetails&>(tester->element(byType<CourseDetails>()).view());
  // The details page gets "-1" as its id and the whole record beside it; the real id, 7, is found
  // only inside that record.
  EXPECT_EQ(details.courseId, "-1");
  // Has to stop the test when the record is absent, because the next line dereferences it.
  ASSERT_TRUE(details.course);
  EXPECT_EQ(models::textForm(details.course->id), "7");
}

TEST_F(CourseCardsTest, ALinkedCoursesBuyNowSellsItAsALinkedCourse) {
  std::string json = courseJson("0", R"("4999")");
  json.insert(json.size() - 1, R"(, "linked_course_id": "900")");
  showCard(std::make_shared<LinkedCourseCard>(course(json.c_str())));
  tester->tap(text("Buy Now"));
  tester->pumpAndSettle();
  ASSERT_TRUE(pumpUntilShown(byType<IndividualPaymentDialog>()));
  const auto& sheet = dynamic_cast<const IndividualPaymentDialog&>(tester->element(byType<IndividualPaymentDialog>()).view());
  // The record carries two ids, 7 for the course and 900 for the link. The sale must use 900
  // together with the linked item type, whereas the same button on AllCourseCard sells item 7.
  EXPECT_EQ(sheet.request.itemId, "900");
  EXPECT_EQ(sheet.request.itemType, PaymentItemType::linkedCourse);
}

TEST_F(CourseCardsTest, PurchasedCardsShowTheExpiryByTheFlagAndSearchedOnesTheirDetails) {
  const auto bought = models::MyCourseData::fromJson(models::Json::parse(
      R"({"id": "11", "course_name": "Physics", "course_thumbnail": "x", "expiryDate": "2027-03-31", "folder_wise_course": "0"})"));
  // The same record is shown under both flags, so only the flag can account for the expiry line.
  // "View Course" has to stay in both.
  for (const char* flag : {"1", "0"}) {
    showCard(std::make_shared<MyCourseCard>(bought, flag));
    EXPECT_EQ(tester->exists(text("Expiry Date - 2027-03-31")), std::string(flag) == "1") << flag;
    EXPECT_TRUE(tester->exists(text("View Course")));
  }
  // A bought folder course opens its own page: the student's list carries no "type" for it.
  showCard(std::make_shared<MyCourseCard>(
      models::MyCourseData::fromJson(models::Json::parse(
          R"({"id": "11", "course_name": "Maths", "course_thumbnail": "x", "is_paid": "1", "folder_wise_course": "1"})")),
      "1"));
  tester->tap(text("View Course"));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<FolderLevelCoursesDetailScreen>()));
  // A record with paid flag 0 takes the place of a bought one here, as a search can return it, and
  // the card then offers "View Details".
  showCard(std::make_shared<MyCourseCard>(course(courseJson("0", R"("10")").c_str()), "1"));
  tester->tap(text("View Details"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<CourseDetails>()));
  const auto& details = dynamic_cast<const CourseDetails&>(tester->element(byType<CourseDetails>()).view());
  // This card passes the course's own id, unlike AllCourseCard, whose details page gets "-1" and
  // the record.
  EXPECT_EQ(details.courseId, "7");
}

}  // namespace
}  // namespace app
