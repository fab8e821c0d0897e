/*
 * Builds two texts about a purchase: the description sent with the payment and the message shown
 * once it is done. Both rely on isCourse to treat the four course kinds alike.
 */
#include "app/helpers/payment_description.h"

namespace app::UIHelper {

namespace {

bool isCourse(PaymentItemType type) {
  return type == PaymentItemType::course || type == PaymentItemType::linkedCourse || type == PaymentItemType::folderCourse ||
         type == PaymentItemType::googleDriveCourse;
}

}  // namespace

std::string getPaymentDescription(std::string_view title, PaymentItemType type) {
  std::string_view opening;
  switch (type) {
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
    case PaymentItemType::testpass:
      opening = "Buying a Test Pass : ";
      break;
    case PaymentItemType::workshop:
      opening = "Buying a Workshop : ";
      break;
    default:
      // The course kinds have no case of their own and land here; a kind that is not a course
      // either, such as cart, gets an empty description without the title.
      if (!isCourse(type)) return "";
      opening = "Buying a Course : ";
  }
  return std::string(opening) + std::string(title);
}

std::string purchaseDoneMessage(std::string_view opening, std::string_view title, PaymentItemType type) {
  return std::string(opening) + ": " + std::string(title) + " is yours. Find it in " + (isCourse(type) ? "My Courses" : "Purchases") + ".";
}

}  // namespace app::UIHelper
