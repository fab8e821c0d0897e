/*
 * Holds the JSON conversion of a test's figures, for the whole paper and for its sections.
 * Sections can be written and read back, with one table of count members serving both directions;
 * the paper's overview is only written, and it embeds its sections through sectionsJson.
 */
#include "app/models/tests/overview_entity.h"

#include <array>

#include "app/models/json.h"

namespace app::models {

namespace {

using Count = std::int64_t SectionOverviewEntity::*;

// The whole-number figures of a section, in their key order after "score".
constexpr std::array<std::pair<const char*, Count>, 8> kSectionCounts{{
    {"correct", &SectionOverviewEntity::correct},
    {"incorrect", &SectionOverviewEntity::incorrect},
    {"unattempted", &SectionOverviewEntity::unattempted},
    {"total", &SectionOverviewEntity::total},
    {"correctAnswerTimeConsumed", &SectionOverviewEntity::correctAnswerTimeConsumed},
    {"wrongAnswerTimeConsumed", &SectionOverviewEntity::wrongAnswerTimeConsumed},
    {"unAttemptedAnswerTimeConsumed", &SectionOverviewEntity::unAttemptedAnswerTimeConsumed},
    {"totalTimeConsumed", &SectionOverviewEntity::totalTimeConsumed},
}};

}  // namespace

Json SectionOverviewEntity::toJson() const {
  Json map{{"sectionName", sectionName}, {"sectionId", sectionId}, {"score", score}};
  // The counts go between "score" and "cutoff_score"; a count added to the table is written and
  // read without touching either method.
  for (const auto& [key, member] : kSectionCounts) map[key] = this->*member;
  map["cutoff_score"] = cutoffScore;
  return map;
}

// No key is demanded: value_or supplies 0 for figures and empty text for names, so an empty object
// gives a section equal to a default one.
SectionOverviewEntity SectionOverviewEntity::fromJson(const Json& map) {
  SectionOverviewEntity section;
  section.sectionName = readText(map, "sectionName").value_or("");
  section.sectionId = readText(map, "sectionId").value_or("");
  section.score = readDouble(map, "score").value_or(0);
  for (const auto& [key, member] : kSectionCounts) section.*member = readInt(map, key).value_or(0);
  section.cutoffScore = readText(map, "cutoff_score").value_or("");
  return section;
}

// The keys are spelled out because kSectionCounts points to section members and can't be applied
// to this type, whose total is also a double.
Json OverviewEntity::toJson() const {
  return Json{{"score", score},
              {"correct", correct},
              {"incorrect", incorrect},
              {"unattempted", unattempted},
              {"total", total},
              {"correctAnswerTimeConsumed", correctAnswerTimeConsumed},
              {"wrongAnswerTimeConsumed", wrongAnswerTimeConsumed},
              {"unAttemptedAnswerTimeConsumed", unAttemptedAnswerTimeConsumed},
              {"totalTimeConsumed", totalTimeConsumed},
              {"sectionOverviewEntityList", sectionsJson()}};
}

Json OverviewEntity::sectionsJson() const {
  // An explicit array keeps a paper without sections at [] instead of null.
  Json list = Json::array();
  for (const auto& section : sectionOverviewEntityList) list.push_back(section.toJson());
  return list;
}

}  // namespace app::models
