#pragma once

#include <string>
#include <string_view>

#include "app/helpers/payment_item_type.h"

namespace app::UIHelper {

// The description sent with a payment: "Buying a Course : " and the title, and so on by kind;
// empty for the kinds that send none.
std::string getPaymentDescription(std::string_view title, PaymentItemType type);

}  // namespace app::UIHelper
