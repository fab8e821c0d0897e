/*
 * Drives the course purchase flow from CoursePurchaseHelper to the payment sheet and checks the
 * request that arrives there. Most tests build a course from JSON keys, start the flow with buy(),
 * answer whichever sheets come up (subscription, pricing, add-ons, study material, book form) and
 * then read request(). Waiting on sheetOpened() comes before those reads, because the flow moves
 * on only as the tester pumps. The plain TEST cases check the installment selection and coupon
 * text rules without any screen.
 */
#include <gtest/gtest.h>

#include "app/helpers/course_purchase_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/payments/course_offers.h"
#include "app/screens/course_purchase/featured_discount_coupons.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/home/home.h"
#include "app/screens/store/book_order_form.h"
#include "tests/app/screens/buying/buying_fixture.h"

namespace app {
namespace {

using models::Json;
using models::textForm;

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using models::AllCourseData;
using models::InstallmentPlan;

engine::ValueKey<std::string> key(std::string name) { return engine::ValueKey<std::string>(std::move(name)); }

// A bare key with its value, without outer braces, so that tests can join several fragments with
// ", " before handing them to course(). Plan 71 has a price before tax and a list price, while
// plan 72 has "-1" and an empty text there, so one sheet covers both ways of showing a price.
constexpr const char* kPricingPlans =
    R"("pricing_plans": [{"id": "71", "price": "1180", "validity": "12", "mrp": "1500", "validity_type": "Months", "price_without_gst": "1000"},
                         {"id": "72", "price": "700", "validity": "6", "mrp": "", "validity_type": "Months", "price_without_gst": "-1"}])";
// List price and price are equal on purpose: the sheet must then show ₹499 once, with no struck
// price beside it.
constexpr const char* kSubscriptionPlans =
    R"("subscription_plans": [{"id": "61", "name": "Monthly", "mrp": "499", "price": "499", "validity": "1", "validity_type": "Month"}])";
// The three prices of item 81 differ so that a test can tell which one is used: the total adds
// "price" (100), not "discount_price" (149), and "mrp" (199) is the struck one.
constexpr const char* kUpsells =
    R"("upsell_items": [{"upsell_id": "81", "title": "Sample Papers", "price": "100", "discount_price": "149", "mrp": "199"},
                        {"upsell_id": "82", "title": "Doubt Sessions", "price": "250", "discount_price": "250", "mrp": "250"}])";

// Builds selectable installments numbered from 1 in the order of the prices, so {1500, 2000}
// becomes numbers "1" and "2". The prices stay doubles, which is why sums reach the request as
// text such as "3500.0".
std::vector<InstallmentPlan> installments(std::vector<double> prices) {
  std::vector<InstallmentPlan> list;
  for (std::size_t i = 0; i < prices.size(); ++i)
    list.push_back(InstallmentPlan::fromJson(models::Json{{"ins_no", std::to_string(i + 1)}, {"ins_price", prices[i]}, {"ins_canselect", 1}}));
  return list;
}

class CoursePurchaseTest : public testing::BuyingFixture {
 protected:
  // The callback captures course and options by copy, so it does not depend on the parameters of
  // this call still being there when it runs.
  void buy(AllCourseData course, StartPurchaseOptions options = {}) {
    startFrom([course, options](engine::BuildContext& context) { CoursePurchaseHelper().startPurchase(context, course, options); });
  }
};

// Both cases carry a chosen installment of 1500, which shows that the checks look at the course
// itself: a valid installment does not rescue a disabled payment or a course price of -5.
TEST_F(CoursePurchaseTest, TheChecksStopTheFlowWithTheirMessages) {
  struct Case {
    std::string keys, message;
  };
  for (const Case& c : {Case{std::string(R"("allow_payment": "0", )") + kPricingPlans, "Purchase is disabled for this item"},
                        Case{R"("price": "-5", "is_paid": "0")", "Price of this course is invalid"}}) {
    buy(course(c.keys), {.selectedInstallmentPlans = installments({1500})});
    EXPECT_TRUE(waitFor(c.message)) << c.keys;
    // Checked after the wait for the message, since the dialog would also be absent before the
    // flow had got anywhere.
    EXPECT_FALSE(tester->exists(byType<IndividualPaymentDialog>()));
  }
}

// The course offers subscription plans, pricing plans and add-ons together, so a sheet that was
// not skipped would keep the payment sheet from opening. The "noofpaidemis" of 1 is what makes
// this a later installment.
TEST_F(CoursePurchaseTest, ChosenInstallmentsSkipBothSheetsAndALaterOneSkipsTheAddOns) {
  buy(course(std::string(kSubscriptionPlans) + ", " + kPricingPlans + ", " + kUpsells + R"(, "noofpaidemis": "1")"),
      {.selectedInstallmentPlans = installments({1500, 2000})});
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(request().amount, "3500.0");
  EXPECT_EQ(request().installmentNumbers(), "1,2");
  // An unset optional means the add-on step was skipped. When the step is shown and nothing is
  // ticked, the request holds an empty list instead, as
  // TheAddOnTotalStartsFromTheInstallmentsBeingBought checks.
  EXPECT_FALSE(request().upsellItems.has_value());
  EXPECT_FALSE(request().subscriptionPlan.has_value());
}

TEST_F(CoursePurchaseTest, OnlyACourseThatConnectsToTelegramAsksForTheInviteAfterPaying) {
  // Each round starts a new purchase on the same tester; the trace names the keys of the round
  // that failed.
  for (const auto& [keys, invite] : {std::pair{R"("is_tgconnect_enabled": "1")", true}, std::pair{R"("is_tgconnect_enabled": "0")", false}}) {
    SCOPED_TRACE(keys);
    buy(course(keys), {.selectedInstallmentPlans = installments({1500})});
    ASSERT_TRUE(sheetOpened());
    EXPECT_EQ(request().showTelegramDialog, invite);
  }
}

TEST_F(CoursePurchaseTest, SubscriptionPlansWinOverPricingPlansAndAPreselectedPlanSkipsThePricingSheet) {
  const auto both = course(std::string(kSubscriptionPlans) + ", " + kPricingPlans);
  // The preselected plan is number 72, yet the subscription sheet still opens, because
  // subscription plans are considered before any pricing plan.
  buy(both, {.preSelectedPricingPlan = models::pricingPlansOf(both)->at(1)});
  ASSERT_TRUE(waitFor("Choose Your Subscription Plan"));
  EXPECT_EQ(tester->count(text("₹499")), 1u) << "no struck price when the price reaches the list price";
  tester->tap(byKey(key("plan-row-0")));
  tester->tap(text("Proceed"));
  ASSERT_TRUE(sheetOpened());
  ASSERT_TRUE(request().subscriptionPlan.has_value());
  EXPECT_EQ(request().subscriptionPlan->id, "61");
  // The preselected pricing plan must be dropped here, or the request would carry two plans at
  // once.
  EXPECT_FALSE(request().coursePricingPlan.has_value());

  const auto priced = course(kPricingPlans);
  // The same preselection on a course without subscription keys goes straight to the payment
  // sheet, with 700 from plan 72 as the amount.
  buy(priced, {.preSelectedPricingPlan = models::pricingPlansOf(priced)->at(1)});
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(textForm(request().coursePricingPlan->id), "72");
  EXPECT_EQ(request().amount, "700");
}

TEST_F(CoursePurchaseTest, ThePricingSheetShowsPlanPricesAndProceedsOnlyWithAChoice) {
  buy(course(kPricingPlans));
  ASSERT_TRUE(waitFor("Choose Your Plan"));
  // Plan 71 is shown at its price before tax, ₹1000, although 1180 is what the request charges
  // below. Plan 72 has "-1" there and falls back to its price, ₹700.
  for (const char* shown : {"₹1000", "₹1500", "for 12 Months", "₹700", "for 6 Months"}) EXPECT_TRUE(shows(shown)) << shown;
  // Proceed without a choice must leave the sheet open; the pump gives it the chance to close
  // wrongly before the next check.
  tester->tap(text("Proceed"));
  tester->pump();
  EXPECT_TRUE(shows("Choose Your Plan")) << "nothing chosen yet";
  tester->tap(byKey(key("plan-radio-0")));
  tester->tap(text("Proceed"));
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(request().amount, "1180");
  EXPECT_EQ(request().priceWithoutGst, "1000");
  EXPECT_EQ(request().itemType, PaymentItemType::course);
}

TEST_F(CoursePurchaseTest, ALinkedCourseIsSoldByItsLinkedIdAsALinkedCourse) {
  buy(course(std::string(kPricingPlans) + R"(, "linked_course_id": "900")"), {.isLinkedCourse = true});
  ASSERT_TRUE(waitFor("Choose Your Plan"));
  // A tap on the row chooses the plan just as a tap on its radio button does in the test above.
  tester->tap(byKey(key("plan-row-1")));
  tester->tap(text("Proceed"));
  ASSERT_TRUE(sheetOpened());
  // Both ids come from "linked_course_id", not from the course's own id, and the item type changes
  // with them.
  EXPECT_EQ(request().itemId, "900");
  EXPECT_EQ(request().hollivastTeacherId, "900");
  EXPECT_EQ(request().itemType, PaymentItemType::linkedCourse);

  // Bought with its study material, it is still sold under its linked id.
  buy(course(R"("linked_course_id": "900", "study_material_id": "91", "study_material": {"title": "Workbook", "price": "299",
      "discount_price": "200"})"), {.isLinkedCourse = true});
  ASSERT_TRUE(waitFor("Get special discount on book(s)"));
  tester->tap(text("Add"));
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(request().itemId, "900");
  EXPECT_EQ(request().itemType, PaymentItemType::linkedCourse);
}

TEST_F(CoursePurchaseTest, TheAddOnTotalSumsTheTickedAddOnsAndTheirOrderReachesTheRequest) {
  buy(course(kUpsells));
  ASSERT_TRUE(waitFor("Total Amount:"));
  // The starting total is the course price alone, 999, as no add-on is ticked yet.
  EXPECT_TRUE(shows("₹999"));
  EXPECT_TRUE(shows("₹199")) << "struck list price where the price is discounted";
  // The second add-on is ticked first, by its row, and the first one after it, by its checkbox.
  // This covers both tap targets and makes the ticking order differ from the list order.
  tester->tap(byKey(key("upsell-row-1")));
  tester->tap(byKey(key("upsell-check-0")));
  tester->pump();
  // 999 + 250 + 100 = 1349. Taking the discount price of item 81 would give 1398.
  EXPECT_TRUE(shows("₹1349"));
  tester->tap(text("Proceed to Payment"));
  ASSERT_TRUE(sheetOpened());
  ASSERT_TRUE(request().upsellItems.has_value());
  EXPECT_EQ(request().upsellIds(), "82,81") << "in the order ticked";
  EXPECT_EQ(request().amount, "999") << "the add-ons reach the sheet through the request";
}

// With two installments of 1500 the total starts at 3000 instead of the course price. Unlike the
// test with "noofpaidemis" set to 1, the add-on sheet is shown here.
TEST_F(CoursePurchaseTest, TheAddOnTotalStartsFromTheInstallmentsBeingBought) {
  buy(course(kUpsells), {.selectedInstallmentPlans = installments({1500, 1500})});
  ASSERT_TRUE(waitFor("Total Amount:"));
  EXPECT_TRUE(shows("₹3000"));
  tester->tap(text("Proceed to Payment"));
  ASSERT_TRUE(sheetOpened());
  EXPECT_TRUE(request().upsellItems && request().upsellItems->empty()) << "nothing ticked still hands over";
}

// The material adds its discount price of 200, not its price of 299. In the first case 1000
// becomes 1200 and, before tax, 800 becomes 1000. In the second, both figures start from 1500 +
// 1500 = 3000 and end at 3200, written without the ".0" that an installment sum has alone.
TEST_F(CoursePurchaseTest, StudyMaterialAddsItsDiscountPriceAlsoToADecimalInstallmentSum) {
  const std::string material = R"("study_material_id": "91", "study_material": {"title": "Workbook", "image": "", "price": "299", "discount_price": "200"})";
  struct Case {
    std::string keys;
    StartPurchaseOptions options;
    std::string amount, withoutGst;
  };
  for (const Case& c : {Case{R"("price": "1000", "price_without_gst": "800", )" + material, {}, "1200", "1000"},
                        Case{material, {.selectedInstallmentPlans = installments({1500, 1500})}, "3200", "3200"}}) {
    buy(course(c.keys), c.options);
    ASSERT_TRUE(waitFor("Get special discount on book(s)"));
    EXPECT_TRUE(shows("Workbook"));
    tester->tap(text("Add"));
    ASSERT_TRUE(sheetOpened());
    EXPECT_EQ(request().amount, c.amount);
    EXPECT_EQ(request().priceWithoutGst, c.withoutGst);
    EXPECT_TRUE(request().isStudyMaterialSelected);
  }
  // Compulsory material is marked as selected without being offered, and the amount stays at 999:
  // the 200 is added only when the buyer takes the material from the sheet.
  buy(course(R"("study_material_compulsory": "1", )" + material));
  ASSERT_TRUE(sheetOpened()) << "compulsory material goes without the sheet";
  EXPECT_EQ(request().amount, "999");
  EXPECT_TRUE(request().isStudyMaterialSelected);
}

TEST_F(CoursePurchaseTest, ABookIsOrderedThroughItsFormAndItsPriceIsAddedAsAWholeNumber) {
  buy(course(R"("book_id": "95", "book_compulsory": "1", "book": {"title": "Question Bank", "image": "", "price": "200"})"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<BookOrderForm>()); }));
  // A cast to a reference throws if the view has another type, so the wait above has to find the
  // form first.
  const auto& form = dynamic_cast<const BookOrderForm&>(tester->element(byType<BookOrderForm>()).view());
  EXPECT_TRUE(form.request.isBookSelected);

  // Calls the price calculation directly, without opening the form, on a course whose book costs
  // 200. The second argument is the price before tax, which may be "-1" or unset.
  auto withBook = [](std::string amount, std::optional<std::string> withoutGst) {
    models::CommonPaymentModel request{.amount = std::move(amount)};
    request.priceWithoutGst = std::move(withoutGst);
    return BookOrderForm::withBook(course(R"("book": {"price": "200"})"), request);
  };
  EXPECT_EQ(withBook("1499", "1270").amount, "1699");
  EXPECT_EQ(withBook("1499", "1270").priceWithoutGst, "1470");
  // 1499.9 is cut to 1499 and not rounded: 1499 + 200 = 1699, where rounding would give 1700.
  EXPECT_EQ(withBook("1499.9", "-1").amount, "1699") << "the fraction goes before the addition";
  // "-1" and an unset value mean there is no price before tax, so they pass through unchanged;
  // adding the book would turn -1 into 199.
  EXPECT_EQ(withBook("1499", "-1").priceWithoutGst, "-1");
  EXPECT_EQ(withBook("1499", std::nullopt).priceWithoutGst, std::nullopt);
}

TEST_F(CoursePurchaseTest, FreeEnrolmentSendsTheCoursesKindAndGoesHome) {
  // A folder course is enrolled as item type "10", a plain one as "1".
  for (const auto& [flag, itemType] : {std::pair{"1", "10"}, std::pair{"0", "1"}}) {
    const auto free = course(std::string(R"("price": "-10", "folder_wise_course": ")") + flag + "\"");
    // The returned result is dropped; the test follows the enrolment by its message, the home
    // screen and the request sent.
    startFrom([free](engine::BuildContext& context) { CoursePurchaseHelper().buyCourseForFree(context, free).ignore(); });
    ASSERT_TRUE(waitFor("Transaction Successful: Physics is yours. Find it in My Courses."));
    EXPECT_TRUE(pumpUntil([&] { return tester->exists(byType<Home>()); }));
    const auto sent = server.requestsTo("/api/post/add_free_purchase");
    ASSERT_FALSE(sent.empty());
    // back() reads the newest request, since the loop enrols once in each round.
    EXPECT_EQ(sent.back().at("item_type"), itemType);
    EXPECT_EQ(sent.back().at("pricing_plan_id"), "-1");
  }
}

TEST(InstallmentChoice, OnlyTheNextInstallmentExtendsTheRunAndOnlyItsEndShortensIt) {
  auto plan = [](const char* number, int canSelect) {
    return InstallmentPlan::fromJson(models::Json{{"ins_no", number}, {"ins_price", 1000}, {"ins_canselect", canSelect}});
  };
  // The numbers arrive as 3, 1, 4, 2, and tap() takes positions in the sorted list, so position 2
  // is number 3. Numbers 1 and 2 are locked by a numeric 0, which puts the last chosen index at 1
  // before any tap.
  InstallmentChoice choice({plan("3", 1), plan("1", 0), plan("4", 1), plan("2", 0)});
  EXPECT_EQ(textForm(choice.installments()[0].insNo), "1") << "sorted by number";
  EXPECT_EQ(choice.lastChosenIndex(), 1);
  EXPECT_FALSE(choice.tap(3)) << "4 before 3";
  EXPECT_FALSE(choice.tap(0)) << "a taken installment";
  EXPECT_TRUE(choice.tap(2));
  EXPECT_TRUE(choice.tap(3));
  EXPECT_FALSE(choice.tap(2)) << "only the end of the run goes";
  EXPECT_TRUE(choice.tap(3));
  // After the last tap only number 3 is left. The locked installments 1 and 2 count for the run
  // but are not part of what is bought.
  ASSERT_EQ(choice.chosen().size(), 1u);
  EXPECT_EQ(textForm(choice.chosen()[0].insNo), "3");

  // Only a numeric 0 locks an installment. With the text "0" nothing counts as chosen, so the
  // index starts at -1 and the first installment can be tapped.
  InstallmentChoice unlocked({InstallmentPlan::fromJson(models::Json{{"ins_no", "1"}, {"ins_price", 10}, {"ins_canselect", "0"}})});
  EXPECT_EQ(unlocked.lastChosenIndex(), -1) << "a \"0\" text does not lock";
  EXPECT_TRUE(unlocked.tap(0));
}

TEST_F(CoursePurchaseTest, TheInstallmentScreenBuysTheChosenRun) {
  // Number 2 is listed before number 1 on purpose: the key "installment-1" used below is a
  // position after sorting, and must reach number 2.
  const auto paying = course(R"("noofpaidemis": "1", "installmentplan": [
      {"ins_no": "2", "ins_price": 2000, "ins_validity": "4", "ins_canselect": 1, "currency": "USD"},
      {"ins_no": "1", "ins_price": 2000, "ins_validity": "4", "ins_canselect": 0}])");
  open(std::make_shared<InstallmentScreen>(paying));
  ASSERT_TRUE(waitFor("With Installment"));
  EXPECT_TRUE(shows("Pay Now"));
  EXPECT_TRUE(shows("Installment No 1"));
  EXPECT_TRUE(shows("4 month validity"));
  tester->tap(text("Pay Now"));
  EXPECT_TRUE(waitFor("Please select at least one installment."));
  tester->tap(byKey(key("installment-1")));
  tester->tap(text("Pay Now"));
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(request().installmentNumbers(), "2");
  EXPECT_EQ(request().amount, "2000.0");
}

TEST(FeaturedCoupons, TheCardReadsThePercentageOrTheFlatAmount) {
  auto coupon = [](models::Json percent, models::Json flat) {
    models::Json map{{"coupon_code", "C"}, {"flat_price", flat}, {"expiry_date", "2025-03-31 23:59:59"}};
    // A null percent leaves the key out altogether, which differs from a key that holds "0" or a
    // blank.
    if (!percent.is_null()) map["percent_off"] = percent;
    return models::DiscountDataModel::fromJson(map);
  };
  EXPECT_EQ(CouponItem::discountText(coupon(15, "0")), "15% off");
  EXPECT_EQ(CouponItem::discountText(coupon("0", 200)), "₹200 off");
  // A blank text counts as no percentage, as "0" and a missing key do, so the flat amount is
  // shown.
  EXPECT_EQ(CouponItem::discountText(coupon(" ", 200)), "₹200 off");
  EXPECT_EQ(CouponItem::discountText(coupon(nullptr, 200)), "₹200 off");
}

TEST_F(CoursePurchaseTest, APickedCouponIsStoredForTheCourseAndTheSheetAppliesIt) {
  auto sample = AllCourseData::fromJson(Json{{"id", "41"}, {"course_name", "JEE Combo Pack"}, {"price", "5999"},
                                             {"folder_wise_course", "1"}});
  open(std::make_shared<FeaturedDiscountCoupons>(sample));
  ASSERT_TRUE(waitFor("10% off")) << tester->dumpTree();
  EXPECT_TRUE(shows("Coupon Expires on: 31 Dec 2030"));
  EXPECT_EQ(server.requestsTo("/api/get/featured_discounts_by_courseid").back().at("folder_wise_course"), "1");
  // Picking the coupon opens the payment sheet at once; the code is not handed over in the request
  // but stored for the sheet to find.
  tester->tap(byKey(key("apply-coupon-SAVE10")));
  ASSERT_TRUE(sheetOpened());
  EXPECT_EQ(request().itemType, PaymentItemType::folderCourse);
  // The sheet looks the coupon up after it has opened, so the request has to be waited for.
  EXPECT_TRUE(pumpUntil([&] { return !server.requestsTo("/api/get/discount_coupon").empty(); }));
  EXPECT_EQ(server.requestsTo("/api/get/discount_coupon").back().at("coupon_code"), "SAVE10");
}

}  // namespace
}  // namespace app
