#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// The test maker's list replies are strict: a key missing, null or of another kind fails the
// whole reply.

// One test series offered for composing a practice test.
struct TestMakerTestSeriesData {
  std::string id;
  std::string name;  // what the picker's search matches
  std::string logo;

  static TestMakerTestSeriesData fromJson(const Json& map);
  Json toJson() const;  // "id", "name", "logo"
  bool operator==(const TestMakerTestSeriesData&) const = default;
};

// One section of the chosen test series.
struct TestMakerSectionData {
  std::string sectionId;  // sent back in the generation request
  std::string sectionImageLink;
  std::string sectionTitle;
  std::string maxQuestions;  // a whole number as text, kept as sent

  static TestMakerSectionData fromJson(const Json& map);
  Json toJson() const;  // "section_id", "section_image_link", "section_title", "max_questions"
  bool operator==(const TestMakerSectionData&) const = default;
};

// The envelope of both list replies: status, msg, data (one list of records) and message.
template <class Record>
struct TestMakerListResponse {
  std::int64_t status = 0;
  std::string msg;
  std::vector<Record> data;
  std::string message;

  static TestMakerListResponse fromJson(const Json& map);
  Json toJson() const;  // "status", "msg", "data" element by element, "message"
  bool operator==(const TestMakerListResponse&) const = default;
};

using TestMakerTestSeriesResponse = TestMakerListResponse<TestMakerTestSeriesData>;
using TestMakerSectionResponse = TestMakerListResponse<TestMakerSectionData>;

extern template struct TestMakerListResponse<TestMakerTestSeriesData>;
extern template struct TestMakerListResponse<TestMakerSectionData>;

}  // namespace app::models
