#pragma once

// Strict lists of records for the home replies. Only for .cpp files: it includes the JSON library.

#include <string>
#include <string_view>
#include <vector>

#include "app/models/json.h"

namespace app::home {

// The array under `key`, every element read by Record::fromJson (which refuses non-maps); a
// missing key or a value that is not an array fails with models::JsonReadError.
template <class Record>
std::vector<Record> requireRecords(const models::Json& map, std::string_view key) {
  const models::Json* found = models::findKey(map, key);
  if (!found) throw models::JsonReadError("\"" + std::string(key) + "\" is missing");
  if (!found->is_array()) throw models::JsonReadError("\"" + std::string(key) + "\": expected a list");
  std::vector<Record> records;
  records.reserve(found->size());
  for (const auto& element : *found) records.push_back(Record::fromJson(element));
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
