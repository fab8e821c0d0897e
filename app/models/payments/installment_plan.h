#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One numbered part of a course's price (`installmentplan`). Values are carried as they arrive,
// except `ins_price`, a JSON number held as a real (text fails the course), and `currency`,
// optional text (JsonReadError for another type).
struct InstallmentPlan {
  JsonValue insNo;
  std::optional<double> insPrice;
  JsonValue insValidity, insCanselect, insIspaid, insDuedate, insExpirydate;
  std::optional<std::string> currency;

  static InstallmentPlan fromJson(const Json& map);
  // The eight keys in order; `ins_price` as a real (1500 is written 1500.0).
  Json toJson() const;
  bool operator==(const InstallmentPlan&) const = default;
};

}  // namespace app::models
