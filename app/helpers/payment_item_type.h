#pragma once

#include <string>

namespace app {

// The kinds of purchase, in their declared order. Each sends its own number as `itemtype` or
// `item_type` (paymentItemTypeNumber).
enum class PaymentItemType {
  course,
  linkedCourse,
  testSeries,
  studyMaterial,
  dynamicNotes,
  store,
  googleDriveCourse,
  counselling,
  folderCourse,
  cart,
  testpass,
  workshop,
};

constexpr int paymentItemTypeNumber(PaymentItemType type) {
  switch (type) {
    case PaymentItemType::course: return 1;
    case PaymentItemType::linkedCourse: return 11;
    case PaymentItemType::testSeries: return 3;
    case PaymentItemType::studyMaterial: return 2;
    case PaymentItemType::dynamicNotes: return 4;
    case PaymentItemType::store: return 5;
    case PaymentItemType::googleDriveCourse: return 6;
    case PaymentItemType::counselling: return 7;
    case PaymentItemType::folderCourse: return 10;
    case PaymentItemType::cart: return 20;
    case PaymentItemType::testpass: return 25;
    case PaymentItemType::workshop: return 8;
  }
  return 0;
}

// The kind a code names; -1 also reads as `course`. Other codes fail with std::invalid_argument
// "Unknown value: <code>", 25 among them: a test pass is never read back from a code.
PaymentItemType paymentItemTypeFromJson(int code);
// "PaymentItemType.course", for logs.
std::string toString(PaymentItemType type);

}  // namespace app
