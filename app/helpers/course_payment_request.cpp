/*
 * Fills a payment request from a course's catalogue values, and separately tells whether a course
 * can be bought without asking the student anything more. The values may be null, so small helpers
 * read them as text, one keeping null as none and the other turning it into empty text. Which one
 * a field uses decides whether the request can tell a missing value from an empty one.
 */
#include "app/helpers/course_payment_request.h"

#include "app/helpers/blank_text.h"
#include "app/models/catalogue/carried_value.h"
#include "platform/text/number_text.h"

namespace app {

using models::AllCourseData;
using models::JsonValue;

namespace {

std::optional<std::string> textOrNone(const JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return models::textForm(value);
}

std::string textOrEmpty(const JsonValue& value) { return value.isNull() ? "" : models::textForm(value); }

// An id that names something: a whole number of 1 or more.
bool namesAnItem(const JsonValue& value) {
  // Reading the id as text lets a number and a text pass alike: 12 and " 12 " name an item, 0 and
  // "-3" do not.
  auto number = platform::tryParseInt(trimmed(textOrEmpty(value)));
  return number && *number >= 1;
}

}  // namespace

models::CommonPaymentModel coursePaymentRequest(const AllCourseData& course, bool isLinkedCourse,
                                                const std::optional<models::PricingPlan>& pricingPlan) {
  models::CommonPaymentModel request;
  request.itemId = isLinkedCourse ? textOrEmpty(course.linkedCourseId) : textOrEmpty(course.id);
  // The linked course is tested first, so it stays a linked course even when its folder flag is
  // on.
  request.itemType = isLinkedCourse                              ? PaymentItemType::linkedCourse
                     : models::isFlagOn(course.folderWiseCourse) ? PaymentItemType::folderCourse
                                                                 : PaymentItemType::course;
  request.title = textOrEmpty(course.courseName);
  request.currency = textOrNone(course.currency);
  // A chosen plan replaces both prices together, so they belong to the same offer. A plan whose
  // price is null gives the amount "0" and does not fall back to the course's price.
  const JsonValue& price = pricingPlan ? pricingPlan->price : course.price;
  const JsonValue& withoutGst = pricingPlan ? pricingPlan->priceWithoutGst : course.priceWithoutGst;
  request.amount = price.isNull() ? "0" : models::textForm(price);
  // None when the course has none: a "0" here would show the whole price as GST.
  request.priceWithoutGst = textOrNone(withoutGst);
  request.image = textOrNone(course.courseThumbnail);
  request.kicker = textOrEmpty(course.priceKicker);
  request.coursePricingPlan = pricingPlan;
  // For a linked course this repeats the item id; for others it is empty text.
  request.hollivastTeacherId = isLinkedCourse ? textOrEmpty(course.linkedCourseId) : "";
  request.quorvelPrice = textOrNone(course.quorvelPrice);
  request.allowCouponInput = models::isFlagOn(course.disableDiscountCode);
  request.showTelegramDialog = models::isFlagOn(course.isTgconnectEnabled);
  return request;
}

bool buysWithoutChoices(const AllCourseData& course, bool planChosen) {
  // Absent and empty lists both mean no choice. A chosen plan waives only the pricing plans below,
  // so subscription plans still need a choice.
  if (course.subscriptionPlans && !course.subscriptionPlans->empty()) return false;
  if (!planChosen && course.pricingPlans && !course.pricingPlans->empty()) return false;
  if (course.upsellItems && !course.upsellItems->empty()) return false;
  // Material and book count only when the id names an item and its record came along. An id of
  // "0", or an id without its record, leaves nothing to offer.
  if (namesAnItem(course.studyMaterialId) && course.studyMaterial) return false;
  if (namesAnItem(course.bookId) && course.book) return false;
  return true;
}

}  // namespace app
