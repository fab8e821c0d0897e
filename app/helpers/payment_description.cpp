#include "app/helpers/payment_description.h"

namespace app::UIHelper {

std::string getPaymentDescription(std::string_view title, PaymentItemType type) {
  std::string_view opening;
  switch (type) {
    case PaymentItemType::course:
    case PaymentItemType::googleDriveCourse:
      opening = "Buying a Course : ";
      break;
    case PaymentItemType::testSeries:
      opening = "Buying a Test Series : ";
      break;
    case PaymentItemType::studyMaterial:
    case PaymentItemType::dynamicNotes:
    case PaymentItemType::store:
      opening = "Buying a Book : ";
      break;
    case PaymentItemType::counselling:
      opening = "Buying a Counselling : ";
      break;
    default:
      return "";
  }
  return std::string(opening) + std::string(title);
}

}  // namespace app::UIHelper
