#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_title_data.h"

namespace app::models {

// The tests of a series and subject: all five keys required; one bad test fails the whole reply.
struct TestTitleResponseModel {
  std::int64_t status = 0;
  std::vector<TestTitleData> testTitles;
  std::vector<TestPDFData> testPdf;
  std::vector<TestPDFData> testSubjective;
  std::string message;

  static TestTitleResponseModel fromJson(const Json& map);
  // "status", "test_titles", "test_pdf", "test_subjective", "message".
  Json toJson() const;
  bool operator==(const TestTitleResponseModel&) const = default;
};

}  // namespace app::models
