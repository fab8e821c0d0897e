/*
 * Converts one stock or company record between JSON and a struct of optional texts, and renders it
 * as one line of text.
 */
#include "app/models/stocks/stock_company_data.h"

#include "app/models/json.h"

namespace app::models {

StockCompanyData StockCompanyData::fromJson(const Json& map) {
  requireMap(map, "StockCompanyData");
  // Designated initializers must follow the order in which the struct declares its members, so
  // reordering the fields there means reordering them here.
  return {.id = readText(map, "id"),
          .link = readText(map, "link"),
          .title = readText(map, "title"),
          .dateTime = readText(map, "date_time"),
          .deleted = readText(map, "deleted"),
          .enable = readText(map, "enable")};
}

Json StockCompanyData::toJson() const {
  return Json{{"id", orNull(id)},           {"link", orNull(link)},       {"title", orNull(title)},
              {"date_time", orNull(dateTime)}, {"deleted", orNull(deleted)}, {"enable", orNull(enable)}};
}

std::string StockCompanyData::toString() const {
  // A member without a value prints as null, just like one holding the text "null".
  auto shown = [](const std::optional<std::string>& value) { return value.value_or("null"); };
  return "StockCompanyData(id: " + shown(id) + ", link: " + shown(link) + ", title: " + shown(title) +
         ", dateTime: " + shown(dateTime) + ", deleted: " + shown(deleted) + ", enable: " + shown(enable) + ")";
}

}  // namespace app::models
