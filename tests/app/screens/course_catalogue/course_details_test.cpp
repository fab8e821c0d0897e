/*
 * Checks when the course details screen shows a list price, where its course comes from and what
 * Buy Now starts. The price rule is tried alone through the static showMrp, then on the built
 * screen through the "course-details-mrp" key. The course id picks the source: a real id is
 * fetched from the server, while a blank-padded -1 or no id at all shows the record that was
 * handed in. Counting the requests tells the two paths apart.
 */
#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/course_details/course_details.h"

#include <gtest/gtest.h>

#include "app/screens/catalogue/all_course_card.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/course_catalogue/extras_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Key = engine::ValueKey<std::string>;

TEST(CourseDetailsShowMrp, TheListPriceShowsExactlyWhenThePriceIsAboveZeroAndBelowIt) {
  struct Case {
    std::optional<std::string> price, mrp;
    bool shown;
  };
  // A price or list price that is missing, empty or not a number hides the list price, as does a
  // zero or negative one. Equal amounts written differently, 499.00 and 499, also count as no
  // reduction.
  const std::vector<Case> cases{
      {"399", "499", true},    {"499", "499", false},       {"599", "499", false}, {"0", "499", false},
      {"-5", "499", false},    {"399", "0", false},         {"399", "-1", false},  {std::nullopt, "499", false},
      {"399", std::nullopt, false}, {"", "499", false},     {"399", "", false},    {"399.00", "499.00", true},
      {"499.00", "499", false}, {"abc", "499", false},      {"399", "n/a", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CourseDetails::showMrp(c.price, c.mrp), c.shown) << c.price.value_or("null") << " / " << c.mrp.value_or("null");
}

class CourseDetailsTest : public testing::ExtrasFixture {
 protected:
  models::AllCourseData given(const std::string& price, const std::string& mrp) {
    // The prices go into the JSON unescaped, so they must hold no quotes or backslashes. One
    // feature is filled, one is empty and the others are absent, which lets a test count the rows
    // for all of these.
    return course(("{\"id\": \"900\", \"course_name\": \"Given course\", \"course_thumbnail\": \"\", \"course_description\": "
                   "\"<p>About it</p>\", \"price\": \"" + price + "\", \"mrp\": \"" + mrp +
                   "\", \"course_feature_1\": \"Live classes\", \"course_feature_2\": \"\"}")
                      .c_str());
  }
};

TEST_F(CourseDetailsTest, AGivenRecordShowsItsPriceRowWithoutARequest) {
  struct Case {
    std::string price, mrp;
    bool struck, buy;
  };
  // A price of zero can still be bought, a negative one cannot. An empty list price leaves the row
  // with the price alone.
  for (const Case& c : {Case{"399", "499", true, true}, Case{"499", "499", false, true}, Case{"0", "499", false, true},
                        Case{"-3", "499", false, false}, Case{"499", "", false, true}}) {
    SCOPED_TRACE(c.price + " / " + c.mrp);
    showScreen(std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = " -1 ", .course = given(c.price, c.mrp)}));
    tester->pump();
    ASSERT_TRUE(tester->exists(text("Given course"))) << "shown at once, without a loading state";
    EXPECT_EQ(tester->exists(byKey(Key("course-details-mrp"))), c.struck);
    if (c.struck) EXPECT_TRUE(tester->exists(text("₹" + c.mrp)));
    EXPECT_TRUE(tester->exists(text("₹" + c.price)));
    EXPECT_EQ(tester->exists(text("Buy Now")), c.buy);
    EXPECT_EQ(tester->count(byType<FeatureWidget>()), 5u) << "every feature row, also the empty ones";
  }
  // Counted after all five cases, so a request from any of them would fail here.
  EXPECT_EQ(requestsTo("get/course_by_id"), 0u);
}

TEST_F(CourseDetailsTest, AnIdIsFetchedAndAFailureShowsTheOfflineView) {
  // The record's prices, 1 and 2, differ from the served ones, so a screen that used it would be
  // noticed.
  showScreen(std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = "101", .course = given("1", "2")}));
  ASSERT_TRUE(pumpUntilShown(text("Buy Now")));
  EXPECT_FALSE(tester->exists(text("Given course"))) << "the record is not used when an id is given";
  EXPECT_EQ(requestsTo("get/course_by_id"), 1u);
  EXPECT_TRUE(tester->exists(text("₹6999")) && tester->exists(text("₹4999")));

  // An id the server does not know gives the empty view; the error answer set below gives the
  // offline view for an id that loaded before.
  showScreen(std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = "999"}));
  EXPECT_TRUE(pumpUntilShown(byType<NoData>()));
  server.faults().set("/api/get/course_by_id", {devserver::FaultKind::Envelope, 500, "down"});
  showScreen(std::make_shared<CourseDetails>(CourseDetailsOptions{.courseId = "101"}));
  EXPECT_TRUE(pumpUntilShown(byType<Offline>()));
}

TEST_F(CourseDetailsTest, BuyNowStartsThePurchaseOfTheShownCourse) {
  showScreen(std::make_shared<CourseDetails>(CourseDetailsOptions{.course = given("399", "499")}));
  tester->pump();
  tester->tap(text("Buy Now"));
  // Nothing to choose: the course's payment sheet.
  ASSERT_TRUE(pumpUntilShown(byType<IndividualPaymentDialog>()));
  // The cast to a reference throws if the view has another type, which fails the test rather than
  // reading a wrong object.
  const auto& sheet = dynamic_cast<const IndividualPaymentDialog&>(tester->element(byType<IndividualPaymentDialog>()).view());
  EXPECT_EQ(sheet.request.itemId, "900");
  EXPECT_EQ(sheet.request.title, "Given course");
  // The sheet asks for the price of 399, not the list price of 499.
  EXPECT_EQ(sheet.request.amount, "399");
}

}  // namespace
}  // namespace app
