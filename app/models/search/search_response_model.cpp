/*
 * Reads a search reply made of several optional record lists and writes it back. Each list goes
 * through one shared helper per direction, which keeps a list that was not sent apart from one
 * that was sent empty.
 */
#include "app/models/search/search_response_model.h"

#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

// Missing and null both give none; anything else must read as a list of records. An empty array
// therefore gives a list with no entries, not none.
template <class Record>
std::optional<std::vector<Record>> recordsOrNone(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  return home::requireRecords<Record>(map, key);
}

// None leaves the key out, while an empty list still writes it.
template <class Record>
void putList(Json& map, const char* key, const std::optional<std::vector<Record>>& list) {
  if (list) map[key] = home::recordsJson(*list);
}

}  // namespace

SearchResponseModel SearchResponseModel::fromJson(const Json& map) {
  requireMap(map, "SearchResponseModel");
  SearchResponseModel reply;
  reply.status = requireIntOrNull(map, "status");
  reply.courses = recordsOrNone<AllCourseData>(map, "courses");
  // Two pairs of lists share a record type: this one with "courses", and "quiz_series" with
  // "test_series". The compiler will not notice if their keys or members are swapped.
  reply.coursesWithFolder = recordsOrNone<AllCourseData>(map, "courses_with_folder");
  reply.testSeries = recordsOrNone<TestSeriesData>(map, "test_series");
  reply.products = recordsOrNone<SearchProductModel>(map, "products");
  reply.notes2 = recordsOrNone<Notes2Pdfdata>(map, "notes2");
  reply.notes = recordsOrNone<StudyMaterialData>(map, "notes");
  reply.quizSeries = recordsOrNone<TestSeriesData>(map, "quiz_series");
  return reply;
}

Json SearchResponseModel::toJson() const {
  Json map = Json::object();
  map["status"] = orNull(status);
  putList(map, "courses", courses);
  putList(map, "courses_with_folder", coursesWithFolder);
  putList(map, "test_series", testSeries);
  putList(map, "products", products);
  putList(map, "notes2", notes2);
  putList(map, "notes", notes);
  putList(map, "quiz_series", quizSeries);
  return map;
}

}  // namespace app::models
