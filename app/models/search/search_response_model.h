#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/notes2_pdf_data.h"
#include "app/models/content/study_material_data.h"
#include "app/models/json_read.h"
#include "app/models/search/search_product_model.h"
#include "app/models/tests/test_series_data.h"

namespace app::models {

// The reply of the search. A list is none when its key is missing (or null) and otherwise holds
// every entry, each read by its record; `status`, when present, must be a whole number. One
// unreadable entry fails the reply (JsonReadError).
struct SearchResponseModel {
  std::optional<std::int64_t> status;
  std::optional<std::vector<AllCourseData>> courses;
  std::optional<std::vector<AllCourseData>> coursesWithFolder;
  std::optional<std::vector<TestSeriesData>> testSeries;
  std::optional<std::vector<SearchProductModel>> products;
  std::optional<std::vector<Notes2Pdfdata>> notes2;
  std::optional<std::vector<StudyMaterialData>> notes;
  std::optional<std::vector<TestSeriesData>> quizSeries;

  static SearchResponseModel fromJson(const Json& map);
  // "status" always, then each list that is not none: "courses", "courses_with_folder",
  // "test_series", "products", "notes2", "notes", "quiz_series".
  Json toJson() const;
  bool operator==(const SearchResponseModel&) const = default;
};

}  // namespace app::models
