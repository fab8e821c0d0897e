/*
 * Checks the records behind a purchase: the offers a course holds, the codes for kinds of item,
 * the request that gathers the buyer's choices, and coupons. A course checks its offers while it
 * is read and gives them out as typed records through functions such as pricingPlansOf. The tests
 * write records and read them again, or copy them and compare, so that a lost field shows up as a
 * difference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/helpers/payment_item_type.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/payments/common_payment_model.h"
#include "app/models/payments/course_offers.h"
#include "app/models/payments/discount_data_model.h"
#include "app/models/payments/pricing_plan.h"
#include "app/models/payments/upsell_item.h"

namespace app::models {
namespace {

// Returns the keys in stored order, which an equality check on the result then covers too.
std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.items()) keys.push_back(key);
  return keys;
}

TEST(PlanRecords, APricingPlanWritesItsSixKeysInOrderWithTheAbsentOnesAsNull) {
  const Json written = PricingPlan::fromJson(Json{{"id", "7"}}).toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"id", "price", "validity", "mrp", "validity_type", "price_without_gst"}));
  EXPECT_EQ(written.dump(), R"({"id":"7","price":null,"validity":null,"mrp":null,"validity_type":null,"price_without_gst":null})");
}

TEST(PlanRecords, TheCourseKeepsItsOffersInTheirRecordsFormAndRefusesWhatTheyRefuse) {
  const Json course = Json::parse(R"({"id": "5", "price": "3000",
      "pricing_plans": [{"price": "900", "id": "2", "extra": 1}, {"id": "3"}],
      "installmentplan": [{"ins_no": 1, "ins_price": 1500, "ins_canselect": 1}],
      "subscription_plans": [{"id": "9", "rzp_plan_id": "plan_A", "price": "499"}],
      "upsell_items": [{"upsell_id": "u1"}]})");
  const AllCourseData read = AllCourseData::fromJson(course);
  const Json written = read.toJson();
  // The price arrives as the integer 1500 and is held as a real. The text is compared because the
  // library counts 1500 and 1500.0 as equal.
  EXPECT_EQ(written["installmentplan"][0]["ins_price"].dump(), "1500.0") << "written back as a real";
  // The plan arrives with three keys; extra is dropped, and the absent ones are added to make six.
  EXPECT_EQ(keysOf(written["pricing_plans"][0]).size(), 6u) << "the plan's own keys, in its order";
  EXPECT_EQ(written["upsell_items"][0].size(), UpsellItem::kKeyCount);
  EXPECT_EQ(AllCourseData::fromJson(written), read) << "a course written and read again is the same course";

  ASSERT_EQ(pricingPlansOf(read)->size(), 2u);
  EXPECT_EQ(textForm(pricingPlansOf(read)->at(0).price), "900");
  // Subscription plans come as a plain list, while the other offers come as a result that may hold
  // nothing. The same split shows below, where absent subscription plans are written as [] and
  // absent pricing plans as null.
  EXPECT_EQ(subscriptionPlansOf(read).at(0).rzpPlanId, "plan_A");
  EXPECT_EQ(installmentPlansOf(read)->at(0).insPrice, 1500.0);
  EXPECT_EQ(textForm(upsellItemsOf(read)->at(0).upsellId()), "u1");
  EXPECT_TRUE(upsellItemsOf(read)->at(0).title().isNull());

  const Json written2 = AllCourseData::fromJson(Json{{"id", "6"}}).toJson();
  EXPECT_EQ(written2["subscription_plans"], Json::array());
  EXPECT_TRUE(written2["pricing_plans"].is_null());

  struct Refused {
    const char* what;
    Json course;
  };
  // The price types are opposite: an installment price must be a number and a subscription price
  // must be text. One bad offer fails the whole course.
  const Refused refused[] = {
      {"an installment price as text", Json::parse(R"({"installmentplan": [{"ins_no": 1, "ins_price": "1500"}]})")},
      {"an installment currency that is no text", Json::parse(R"({"installmentplan": [{"currency": 1}]})")},
      {"a subscription value that is no text", Json::parse(R"({"subscription_plans": [{"price": 499}]})")},
      {"a plan that is no map", Json::parse(R"({"pricing_plans": ["7"]})")},
  };
  for (const auto& [what, json] : refused) EXPECT_THROW(AllCourseData::fromJson(json), JsonReadError) << what;
}

TEST(PaymentItemTypes, CodesReadBackToTheirKindsExceptTheTestPass) {
  // Both 1 and -1 read as a course, so the kind alone does not tell which code arrived.
  const std::pair<int, PaymentItemType> kinds[] = {{1, PaymentItemType::course},       {-1, PaymentItemType::course},
                                                   {11, PaymentItemType::linkedCourse}, {20, PaymentItemType::cart},
                                                   {10, PaymentItemType::folderCourse}, {8, PaymentItemType::workshop}};
  for (const auto& [code, kind] : kinds) EXPECT_EQ(paymentItemTypeFromJson(code), kind) << code;
  // 25 is the number written for a test pass, yet reading it throws just as the unknown 9 and 0
  // do.
  for (int code : {9, 0, 25}) {
    try {
      paymentItemTypeFromJson(code);
      ADD_FAILURE() << code << " was read";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Unknown value: " + std::to_string(code));
    }
  }
  EXPECT_EQ(paymentItemTypeNumber(PaymentItemType::testpass), 25) << "a test pass is still sent as 25";
  EXPECT_EQ(toString(PaymentItemType::folderCourse), "PaymentItemType.folderCourse");
}

TEST(PaymentRequest, CopiesKeepEveryFieldAndTheTestPassMarksStayApart) {
  CommonPaymentModel request{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "999"};
  request.isExtended = true;
  request.testpassPrice = 49;
  request.coursePricingPlan = PricingPlan::fromJson(Json{{"id", 4}});
  // One number is given as 2 and the other as the text "3"; both end up in the joined text "2,3".
  request.selectedInstallmentPlans = {InstallmentPlan::fromJson(Json{{"ins_no", 2}}), InstallmentPlan::fromJson(Json{{"ins_no", "3"}})};

  const auto credited = request.copyWith({.referCredits = "40.0"});
  EXPECT_EQ(credited.referCredits, "40.0");
  auto back = credited;
  // With the one changed field cleared, the copy must equal the source, which checks the other
  // fields without listing them. The field is reset directly because copyWith takes an empty value
  // to mean "keep".
  back.referCredits.reset();
  EXPECT_EQ(back, request);
  EXPECT_EQ(request.copyWith({}), request);
  EXPECT_EQ(credited.copyWith({.amount = "10"}).referCredits, "40.0") << "credits are kept when not given";

  EXPECT_EQ(request.installmentNumbers(), "2,3");
  EXPECT_EQ(request.pricingPlanId(), "4");
  EXPECT_EQ(CommonPaymentModel{}.installmentNumbers(), "");
  // Without a plan the id is the text "-1", not an empty one.
  EXPECT_EQ(CommonPaymentModel{}.pricingPlanId(), "-1");
  EXPECT_EQ(CommonPaymentModel{}.currencyOrInr(), "INR");

  auto grouped = request;
  // The grouped purchase sets a price and leaves the direct mark off. The direct purchase sets
  // both marks and does not touch the price, so 49 remains.
  grouped.addTestpassForGroupedPurchase(199);
  EXPECT_TRUE(grouped.isTestpassSelected);
  EXPECT_FALSE(grouped.testpassDirectPurchase);
  EXPECT_EQ(grouped.testpassPrice, 199);
  auto direct = request;
  direct.addTestpassForDirectPurchase();
  EXPECT_TRUE(direct.isTestpassSelected && direct.testpassDirectPurchase);
  EXPECT_EQ(direct.testpassPrice, 49) << "the price is left as it was";
  // rfind with position 0 can match only at the start, so this checks the beginning of the text
  // and leaves the later fields free.
  EXPECT_EQ(request.toString().rfind("CommonPaymentModel{itemId: 12, itemType: PaymentItemType.course", 0), 0u);
}

TEST(Coupons, TheMessageDefaultsToEmptyAndADateAloneComesBackAtMidnight) {
  const auto coupon = DiscountDataModel::fromJson(Json{{"id", 3}, {"coupon_code", "SAVE10"}, {"expiry_date", "2025-03-31"}});
  EXPECT_EQ(coupon.couponMsg, "");
  const Json written = coupon.toJson();
  // A date without a time is taken as midnight and written with its time down to milliseconds. The
  // read-back below shows that this longer form gives the same coupon.
  EXPECT_EQ(written["expiry_date"], "2025-03-31T00:00:00.000");
  EXPECT_EQ(written["coupon_msg"], "");
  EXPECT_EQ(written["id"], 3) << "carried as it arrived";
  EXPECT_EQ(DiscountDataModel::fromRawJson(written.dump()), coupon);
  EXPECT_THROW(DiscountDataModel::fromJson(Json{{"coupon_code", "X"}}), JsonReadError) << "no expiry date";
  // A date that cannot be parsed throws the same error type as a missing one, so callers need to
  // catch only JsonReadError for both.
  EXPECT_THROW(DiscountDataModel::fromJson(Json{{"expiry_date", "soon"}}), JsonReadError);
}

}  // namespace
}  // namespace app::models
