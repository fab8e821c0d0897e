#pragma once

#include <optional>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/tests/test_pdf_data.h"
#include "app/models/tests/test_series_data.h"
#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"

namespace app {

// One subjective test: its figures, then the question form of a question-by-question test, or
// the three pages of a PDF or text test (assignment, answer, result).
class SubjectiveTestView final : public engine::StatefulView {
 public:
  SubjectiveTestView(std::optional<models::AllCourseData> course, models::TestPDFData test,
                     std::optional<models::TestSeriesData> series)
      : course(std::move(course)), test(std::move(test)), series(std::move(series)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  std::optional<models::AllCourseData> course;  // opened from a course's content
  models::TestPDFData test;
  std::optional<models::TestSeriesData> series;  // opened from a series
};

// The page area of a PDF or text test, by the page index the tab strip sets.
class SubjectiveTestViewBody final : public engine::StatefulView {
 public:
  SubjectiveTestViewBody(engine::ValueNotifier<int>& page, models::TestPDFData test, std::optional<models::AllCourseData> course,
                         std::optional<models::TestSeriesData> series)
      : page(&page), test(std::move(test)), course(std::move(course)), series(std::move(series)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  engine::ValueNotifier<int>* page;
  models::TestPDFData test;
  std::optional<models::AllCourseData> course;
  std::optional<models::TestSeriesData> series;
};

}  // namespace app
