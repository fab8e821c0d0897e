#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One section of a test, as the section list names it. Every key is required.
struct SectionDetails {
  std::string sectionId, sectionImageLink, sectionTitle;
  std::int64_t maxQuestion = 0;
  std::string cutoffScore, isOptional, partTitle;

  static SectionDetails fromJson(const Json& map);
  // "section_id", "section_image_link", "section_title", "max_question", "cutoff_score",
  // "is_optional", "part_title".
  Json toJson() const;
  // "SectionDetails(sectionId: …, …)".
  std::string toString() const;
  bool operator==(const SectionDetails&) const = default;
};

// The reply of a test's section list: all four keys required; one bad section fails the list.
struct TestSectionResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<SectionDetails> data;
  std::string message;

  static TestSectionResponse fromJson(const Json& map);
  // "status", "msg", "data", "message".
  Json toJson() const;
  // "TestSectionResponse(status: …, msg: …, data: […], message: …)".
  std::string toString() const;
  bool operator==(const TestSectionResponse&) const = default;
};

}  // namespace app::models
