/*
 * Reads and writes a student's rank reply and the rows of top scorers. The reply's envelope has
 * strictly typed numbers, while the rank figures inside it are carried as whatever JSON value
 * arrived.
 */
#include "app/models/tests/test_result_rank.h"

#include "app/models/json.h"

namespace app::models {

RankData RankData::fromJson(const Json& map) {
  requireMap(map, "RankData");
  return RankData{readAny(map, "rank"), readAny(map, "total"), readAny(map, "percentile")};
}

// The percentile is read but not written, so a record rebuilt from this map does not get it back.
Json RankData::toJson() const { return Json{{"rank", rank.json()}, {"total", total.json()}}; }

TestResultRankResponse TestResultRankResponse::fromJson(const Json& map) {
  requireMap(map, "TestResultRankResponse");
  TestResultRankResponse reply;
  reply.status = requireInt(map, "status");
  reply.message = requireInt(map, "message");
  reply.data = RankData::fromJson(requireObject(map, "data"));
  return reply;
}

Json TestResultRankResponse::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", data.toJson()}};
}

TopScorersModel TopScorersModel::fromJson(const Json& map) {
  requireMap(map, "TopScorersModel");
  TopScorersModel row;
  row.name = requireTextOrNull(map, "name");
  row.photo = requireTextOrNull(map, "photo");
  row.marks = requireTextOrNull(map, "marks");
  row.rank = readAny(map, "rank");
  return row;
}

Json TopScorersModel::toJson() const {
  // An absent text still leaves its key in the map, with orNull supplying the value, so a row
  // keeps the same four keys.
  return Json{{"name", orNull(name)}, {"photo", orNull(photo)}, {"marks", orNull(marks)}, {"rank", rank.json()}};
}

}  // namespace app::models
