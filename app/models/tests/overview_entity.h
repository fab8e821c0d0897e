#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// The figures of one section of an answered test, computed on the device; the answer file
// carries one per section under "test_sections_overview".
struct SectionOverviewEntity {
  std::string sectionName, sectionId;
  double score = 0;
  std::int64_t correct = 0, incorrect = 0, unattempted = 0;
  std::int64_t total = 0;  // the section's maximum marks
  std::int64_t correctAnswerTimeConsumed = 0, wrongAnswerTimeConsumed = 0, unAttemptedAnswerTimeConsumed = 0;
  std::int64_t totalTimeConsumed = 0;  // seconds
  std::string cutoffScore;

  // The twelve keys in their order, "sectionName" … "cutoff_score".
  Json toJson() const;
  // Missing or unreadable values keep their defaults.
  static SectionOverviewEntity fromJson(const Json& map);
  bool operator==(const SectionOverviewEntity&) const = default;
};

// The overview of one answered test: the paper's score, counts and seconds, and its sections.
struct OverviewEntity {
  double score = 0;
  std::int64_t correct = 0, incorrect = 0, unattempted = 0;
  double total = 0;  // the paper's maximum marks
  std::int64_t correctAnswerTimeConsumed = 0, wrongAnswerTimeConsumed = 0, unAttemptedAnswerTimeConsumed = 0;
  std::int64_t totalTimeConsumed = 0;
  std::vector<SectionOverviewEntity> sectionOverviewEntityList;

  // The ten keys in their order, the sections as their JSON objects.
  Json toJson() const;
  // The sections alone, as the answer file carries them.
  Json sectionsJson() const;
  bool operator==(const OverviewEntity&) const = default;
};

}  // namespace app::models
