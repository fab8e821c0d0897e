/*
 * The stages of a purchase load: initial, loading, then one of no data, loaded or error.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/buying/my_purchase_data.h"

namespace app {

struct PurchasesInitial {
  bool operator==(const PurchasesInitial&) const = default;
};
struct PurchasesLoading {
  bool operator==(const PurchasesLoading&) const = default;
};
struct PurchasesNoData {
  bool operator==(const PurchasesNoData&) const = default;
};
// Emitted with at least one purchase; an empty or missing list becomes PurchasesNoData.
struct PurchasesLoaded {
  std::vector<models::MyPurchaseDataModel> purchases;
  bool operator==(const PurchasesLoaded&) const = default;
};
struct PurchasesError {
  // The text errorText made from the caught exception.
  std::string message;
  bool operator==(const PurchasesError&) const = default;
};

using PurchasesState = std::variant<PurchasesInitial, PurchasesLoading, PurchasesNoData, PurchasesLoaded, PurchasesError>;

}  // namespace app
