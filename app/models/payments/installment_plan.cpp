/*
 * Reads one installment of a course's payment plan and writes it back. Most values are carried as
 * they arrive; the price and the currency are checked for type.
 */
#include "app/models/payments/installment_plan.h"

#include "app/models/json.h"

namespace app::models {

namespace {

// Absent and null both give none, but a text such as "500" throws instead of being parsed, unlike
// the amounts of an order response.
std::optional<double> requireNumberOrNull(const Json& map, std::string_view key) {
  const Json* found = findKey(map, key);
  if (!found || found->is_null()) return std::nullopt;
  if (!found->is_number()) throw JsonReadError("\"" + std::string(key) + "\": expected a number");
  return found->get<double>();
}

}  // namespace

InstallmentPlan InstallmentPlan::fromJson(const Json& map) {
  requireMap(map, "InstallmentPlan");
  InstallmentPlan plan;
  plan.insNo = readAny(map, "ins_no");
  plan.insPrice = requireNumberOrNull(map, "ins_price");
  plan.insValidity = readAny(map, "ins_validity");
  plan.insCanselect = readAny(map, "ins_canselect");
  plan.insIspaid = readAny(map, "ins_ispaid");
  plan.insDuedate = readAny(map, "ins_duedate");
  plan.insExpirydate = readAny(map, "ins_expirydate");
  plan.currency = requireTextOrNull(map, "currency");
  return plan;
}

Json InstallmentPlan::toJson() const {
  return Json{{"ins_no", insNo.json()},
              {"ins_price", insPrice ? Json(*insPrice) : Json()},
              {"ins_validity", insValidity.json()},
              {"ins_canselect", insCanselect.json()},
              {"ins_ispaid", insIspaid.json()},
              {"ins_duedate", insDuedate.json()},
              {"ins_expirydate", insExpirydate.json()},
              {"currency", orNull(currency)}};
}

}  // namespace app::models
