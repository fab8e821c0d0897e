#pragma once

// Records that carry most of their values as they arrived (courses, test series, their nested
// records) read and write them through one ordered field table. Only for .cpp files: it includes
// the JSON library.

#include <span>
#include <string>

#include "app/models/json.h"

namespace app::models {

// One key of a record, in the order the record writes it back: either a value carried as it
// arrived, or a value the record reads itself and writes through `write`.
template <class Record>
struct JsonField {
  const char* key;
  JsonValue Record::*value = nullptr;
  Json (*write)(const Record&) = nullptr;
};

// Takes every carried value (an absent key gives null); the others are the record's to read.
template <class Record>
void readCarried(const Json& map, Record& record, std::span<const JsonField<Record>> fields) {
  for (const auto& field : fields)
    if (field.value) record.*field.value = readAny(map, field.key);
}

// The same, the values sharing the record's own map instead of a copy each: for maps the record
// may keep, such as a large reply's that would otherwise be copied value by value and then freed.
template <class Record>
void readCarried(const std::shared_ptr<const Json>& map, Record& record, std::span<const JsonField<Record>> fields) {
  for (const auto& field : fields)
    if (field.value) record.*field.value = readShared(map, field.key);
}

template <class Record>
Json writeFields(const Record& record, std::span<const JsonField<Record>> fields) {
  Json map = Json::object();
  for (const auto& field : fields) map[field.key] = field.value ? (record.*field.value).json() : field.write(record);
  return map;
}

// "key: value, key: value" for the diagnostic texts, each value in its JSON form.
template <class Record>
std::string describeFields(const Record& record, std::span<const JsonField<Record>> fields) {
  const Json map = writeFields(record, fields);
  std::string text;
  for (const auto& [key, value] : map.items()) text += (text.empty() ? "" : ", ") + key + ": " + encodeJson(value);
  return text;
}

// The list under `key` with every element a map, each kept as it arrived; null or absent gives
// none. Anything else fails the read.
std::optional<std::vector<JsonValue>> requireMapListOrNull(const Json& map, std::string_view key);
Json mapListJson(const std::optional<std::vector<JsonValue>>& list, Json whenNone);
// A number read as a real; null or absent gives none, anything else fails the read.
std::optional<double> requireNumberOrNull(const Json& map, std::string_view key);
Json numberOrNull(const std::optional<double>& number);

}  // namespace app::models
