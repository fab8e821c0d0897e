/*
 * Turns numeric codes into purchase kinds and kinds into readable names by walking one table; both
 * searches take the first match.
 */
#include "app/helpers/payment_item_type.h"

#include <stdexcept>

namespace app {

namespace {

// A kind missing from this table prints as unknown, and its number is not found by the search.
constexpr std::pair<PaymentItemType, const char*> kKinds[] = {
    {PaymentItemType::course, "course"},
    {PaymentItemType::linkedCourse, "linkedCourse"},
    {PaymentItemType::testSeries, "testSeries"},
    {PaymentItemType::studyMaterial, "studyMaterial"},
    {PaymentItemType::dynamicNotes, "dynamicNotes"},
    {PaymentItemType::store, "store"},
    {PaymentItemType::googleDriveCourse, "googleDriveCourse"},
    {PaymentItemType::counselling, "counselling"},
    {PaymentItemType::folderCourse, "folderCourse"},
    {PaymentItemType::cart, "cart"},
    {PaymentItemType::testpass, "testpass"},
    {PaymentItemType::workshop, "workshop"},
};

}  // namespace

PaymentItemType paymentItemTypeFromJson(int code) {
  // Handled ahead of the table: this code is read as a course whatever number the course kind has.
  if (code == -1) return PaymentItemType::course;
  // The test pass is skipped, so its number throws unless another kind shares it.
  for (const auto& [kind, name] : kKinds)
    if (kind != PaymentItemType::testpass && paymentItemTypeNumber(kind) == code) return kind;
  throw std::invalid_argument("Unknown value: " + std::to_string(code));
}

std::string toString(PaymentItemType type) {
  for (const auto& [kind, name] : kKinds)
    if (kind == type) return std::string("PaymentItemType.") + name;
  return "PaymentItemType.unknown";
}

}  // namespace app
