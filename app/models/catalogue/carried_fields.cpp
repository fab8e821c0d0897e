/*
 * Supports records that carry loosely typed values: some functions give such a value a text form
 * for comparing, the others read and write optional lists of maps and optional numbers. Reading
 * treats null and absent alike as none but refuses a wrong type.
 */
#include "app/models/catalogue/carried_fields.h"
#include "app/models/catalogue/carried_value.h"

namespace app::models {

std::string textForm(const JsonValue& value) {
  if (value.isNull()) return "null";
  if (auto text = asText(value.json())) return *text;
  return encodeJson(value.json());
}

// The number 1 and the text "1" are both on, while `true` has the form "true" and is therefore
// off.
bool isFlagOn(const JsonValue& value) { return textForm(value) == "1"; }

std::string textOrBlank(const JsonValue& value) { return value.isNull() ? std::string() : textForm(value); }

std::optional<std::vector<JsonValue>> requireMapListOrNull(const Json& map, std::string_view key) {
  const Json* found = findKey(map, key);
  if (!found || found->is_null()) return std::nullopt;
  if (!found->is_array()) throw JsonReadError("\"" + std::string(key) + "\": expected a list");
  std::vector<JsonValue> list;
  list.reserve(found->size());
  for (const auto& element : *found) {
    if (!element.is_object()) throw JsonReadError("\"" + std::string(key) + "\": expected a list of maps");
    list.emplace_back(element);
  }
  return list;
}

// `whenNone` lets the caller choose what none looks like, null or []; an existing but empty list
// is written as [] either way.
Json mapListJson(const std::optional<std::vector<JsonValue>>& list, Json whenNone) {
  if (!list) return whenNone;
  Json out = Json::array();
  for (const auto& element : *list) out.push_back(element.json());
  return out;
}

std::optional<double> requireNumberOrNull(const Json& map, std::string_view key) {
  const Json* found = findKey(map, key);
  if (!found || found->is_null()) return std::nullopt;
  if (!found->is_number()) throw JsonReadError("\"" + std::string(key) + "\": expected a number");
  return found->get<double>();
}

Json numberOrNull(const std::optional<double>& number) { return number ? Json(*number) : Json(); }

}  // namespace app::models
