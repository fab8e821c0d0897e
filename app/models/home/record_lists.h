#pragma once

// Strict lists of records for the home replies. Only for .cpp files: it includes the JSON library.

#include <string>
#include <string_view>
#include <vector>

#include "app/models/json.h"

namespace app::home {

// The array under `key`; a missing key or a value that is not an array fails with
// models::JsonReadError.
inline const models::Json& requireListAt(const models::Json& map, std::string_view key) {
  const models::Json* found = models::findKey(map, key);
  if (!found) throw models::JsonReadError("\"" + std::string(key) + "\" is missing");
  if (!found->is_array()) throw models::JsonReadError("\"" + std::string(key) + "\": expected a list");
  return *found;
}

// The array under `key` (as requireListAt), every element read by Record::fromJson (which
// refuses non-maps).
template <class Record>
std::vector<Record> requireRecords(const models::Json& map, std::string_view key) {
  const models::Json& list = requireListAt(map, key);
  std::vector<Record> records;
  records.reserve(list.size());
  for (const auto& element : list) records.push_back(Record::fromJson(element));
  return records;
}

// The same from a map handed over: each element goes to its record, so a record that can keep
// its map shares it instead of copying its values.
template <class Record>
std::vector<Record> requireRecords(models::Json&& map, std::string_view key) {
  auto& list = const_cast<models::Json&>(requireListAt(map, key));  // inside `map`, which is ours
  std::vector<Record> records;
  records.reserve(list.size());
  for (auto& element : list) records.push_back(Record::fromJson(std::move(element)));
  return records;
}

template <class Record>
models::Json recordsJson(const std::vector<Record>& records) {
  models::Json list = models::Json::array();
  for (const auto& record : records) list.push_back(record.toJson());
  return list;
}

// The records' diagnostic texts as a list: "[A(…), B(…)]".
template <class Record>
std::string recordsText(const std::vector<Record>& records) {
  std::string text = "[";
  for (std::size_t i = 0; i < records.size(); ++i) text += (i ? ", " : "") + records[i].toString();
  return text + "]";
}

}  // namespace app::home
