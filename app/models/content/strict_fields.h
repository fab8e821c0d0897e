#pragma once

// Records whose every key is required, as text or as an ISO date-time text, read and written
// through one ordered field table. Only for .cpp files: it includes the JSON library.

#include <chrono>
#include <span>
#include <string>

#include "app/models/catalogue/date_time_value.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

template <class Record>
struct StrictField {
  const char* key;
  std::string Record::*text = nullptr;
  std::chrono::system_clock::time_point Record::*date = nullptr;  // when `text` is null
};

// Missing keys, nulls, values of another JSON type and unparsable dates fail with JsonReadError.
template <class Record>
Record readStrictFields(const Json& map, std::string_view recordName, std::span<const StrictField<Record>> fields) {
  requireMap(map, recordName);
  Record record;
  for (const auto& field : fields) {
    if (field.text)
      record.*field.text = requireText(map, field.key);
    else
      record.*field.date = requireDateTime(map, field.key);
  }
  return record;
}

// The keys in the table's order, dates as ISO-8601 local text.
template <class Record>
Json writeStrictFields(const Record& record, std::span<const StrictField<Record>> fields) {
  Json map = Json::object();
  for (const auto& field : fields) map[field.key] = field.text ? Json(record.*field.text) : Json(isoLocalText(record.*field.date));
  return map;
}

// The paged-list envelope {status, message, data, total}, every key required.
template <class Reply, class Record>
Reply listEnvelope(const Json& map, const char* name) {
  requireMap(map, name);
  Reply reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.data = home::requireRecords<Record>(map, "data");
  reply.total = requireInt(map, "total");
  return reply;
}

template <class Reply>
Json listEnvelopeJson(const Reply& reply) {
  return Json{{"status", reply.status}, {"message", reply.message}, {"data", home::recordsJson(reply.data)}, {"total", reply.total}};
}

}  // namespace app::models
