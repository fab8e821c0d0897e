#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One stock or company of the recently viewed list; every field optional text.
struct StockCompanyData {
  std::optional<std::string> id;
  std::optional<std::string> link;
  std::optional<std::string> title;
  std::optional<std::string> dateTime;  // `date_time`
  std::optional<std::string> deleted;
  std::optional<std::string> enable;

  static StockCompanyData fromJson(const Json& map);
  Json toJson() const;
  // "StockCompanyData(id: …, link: …, title: …, dateTime: …, deleted: …, enable: …)"
  std::string toString() const;
  bool operator==(const StockCompanyData&) const = default;
};

}  // namespace app::models
