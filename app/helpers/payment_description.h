#pragma once

#include <string>
#include <string_view>

#include "app/helpers/payment_item_type.h"

namespace app::UIHelper {

// The description sent with a payment: "Buying a Course : " and the title, and so on by kind;
// empty for the kinds that send none.
std::string getPaymentDescription(std::string_view title, PaymentItemType type);
// What the student is told once a purchase went through: `opening` ("Transaction Successful"),
// what was bought and where it is found now (My Courses for a course, Purchases for the rest).
std::string purchaseDoneMessage(std::string_view opening, std::string_view title, PaymentItemType type);

}  // namespace app::UIHelper
