#pragma once

#include "engine/core/future.h"

namespace app::UIHelper {

// The referral credits of the stored profile that may go against `price`, leaving at least 10
// to pay: 0 or less means none may be used. A credits value that is not a whole number fails.
engine::Future<double> getUsableCredits(double price);

}  // namespace app::UIHelper
