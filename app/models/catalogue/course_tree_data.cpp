/*
 * Reads and writes subjects, topics and concepts, plus one reply template that can list either of
 * the three. The template's code relies on the item type's own fromJson and toJson, so the reply's
 * keys are handled in one place and each item checks its own.
 */
#include "app/models/catalogue/course_tree_data.h"

#include "app/models/json.h"

namespace app::models {

namespace {

// Takes whole numbers and reals alike and gives a double, so 3 becomes 3.0, while the text "3" is
// refused. A missing key and a null fail in the same way.
double requireNumber(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || !found->is_number())
    throw JsonReadError("\"" + std::string(key) + "\": expected a number");
  return found->get<double>();
}

}  // namespace

CourseSubjectData CourseSubjectData::fromJson(const Json& map) {
  requireMap(map, "CourseSubjectData");
  return CourseSubjectData{.subjectid = requireText(map, "subjectid"),
                           .subjectName = requireText(map, "subject_name"),
                           .subjectLogo = requireText(map, "subject_logo"),
                           .sortingparam = requireText(map, "sortingparam"),
                           .isPaid = requireText(map, "is_paid")};
}

Json CourseSubjectData::toJson() const {
  return Json{{"subjectid", subjectid}, {"subject_name", subjectName}, {"subject_logo", subjectLogo},
              {"sortingparam", sortingparam}, {"is_paid", isPaid}};
}

// `sortingparam` is a number here but a text in CourseSubjectData, so the same key follows
// different rules in the two records.
CourseTopicData CourseTopicData::fromJson(const Json& map) {
  requireMap(map, "CourseTopicData");
  return CourseTopicData{.topicid = requireText(map, "topicid"),
                         .topicName = requireText(map, "topic_name"),
                         .topicLogo = requireText(map, "topic_logo"),
                         .sortingparam = requireNumber(map, "sortingparam")};
}

Json CourseTopicData::toJson() const {
  return Json{{"topicid", topicid}, {"topic_name", topicName}, {"topic_logo", topicLogo}, {"sortingparam", sortingparam}};
}

CourseConceptData CourseConceptData::fromJson(const Json& map) {
  requireMap(map, "CourseConceptData");
  return CourseConceptData{.conceptid = requireText(map, "conceptid"),
                           .conceptName = requireText(map, "concept_name"),
                           .conceptLogo = requireText(map, "concept_logo")};
}

Json CourseConceptData::toJson() const {
  return Json{{"conceptid", conceptid}, {"concept_name", conceptName}, {"concept_logo", conceptLogo}};
}

template <class Item>
CourseTreeResponse<Item> CourseTreeResponse<Item>::fromJson(const Json& map) {
  requireMap(map, "course list reply");
  CourseTreeResponse response;
  response.status = requireInt(map, "status");
  response.msg = requireText(map, "msg");
  auto data = map.find("data");
  // An empty list is accepted; a missing key or a null is not.
  if (data == map.end() || !data->is_array()) throw JsonReadError("\"data\": expected a list");
  // Nothing catches an item's error here, so one bad element fails the whole reply.
  for (const auto& element : *data) response.data.push_back(Item::fromJson(element));
  response.message = requireText(map, "message");
  return response;
}

template <class Item>
Json CourseTreeResponse<Item>::toJson() const {
  // Starting from an array makes an empty `data` come out as [] and not as null.
  Json items = Json::array();
  for (const auto& item : data) items.push_back(item.toJson());
  return Json{{"status", status}, {"msg", msg}, {"data", std::move(items)}, {"message", message}};
}

// The member bodies are defined in this .cpp, so other sources can link only against the
// instantiations named here. A new item type needs its own line.
template struct CourseTreeResponse<CourseSubjectData>;
template struct CourseTreeResponse<CourseTopicData>;
template struct CourseTreeResponse<CourseConceptData>;

}  // namespace app::models
