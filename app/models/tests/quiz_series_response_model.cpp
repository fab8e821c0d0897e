/*
 * Reads a quiz-series page reply and writes it back, keeping a missing list distinct from an empty
 * one.
 */
#include "app/models/tests/quiz_series_response_model.h"

#include <nlohmann/json.hpp>

#include "app/models/home/record_lists.h"

namespace app::models {

QuizSeriesResponseModel QuizSeriesResponseModel::fromJson(const Json& map) {
  requireMap(map, "QuizSeriesResponseModel");
  QuizSeriesResponseModel reply;
  reply.status = readInt(map, "status");
  reply.msg = readText(map, "msg");
  // A null list counts as missing, while an empty array gives a present, empty vector; toJson
  // leaves the key out only in the first case.
  if (const Json* data = findKey(map, "data"); data && !data->is_null())
    reply.data = home::requireRecords<QuizSeriesData>(map, "data");
  reply.total = readInt(map, "total");
  reply.message = readText(map, "message");
  return reply;
}

Json QuizSeriesResponseModel::toJson() const {
  Json map{{"status", orNull(status)}, {"msg", orNull(msg)}};
  if (data) map["data"] = home::recordsJson(*data);
  map["total"] = orNull(total);
  map["message"] = orNull(message);
  return map;
}

}  // namespace app::models
