#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/models/tests/test_series_data.h"
#include "app/models/tests/test_series_subject.h"
#include "engine/views/stateless_view.h"

namespace app {

// The subjects of a series: a grid of subject tiles, or in the test-pass look a header band,
// "Mock Tests" and one tinted card per subject. A tap opens the tests of that subject.
class TestSeriesSubjects final : public engine::StatelessView {
 public:
  TestSeriesSubjects(models::TestSeriesData series, std::vector<models::TestSeriesSubjectDataModel> subjects, bool isTestPass)
      : series(std::move(series)), subjects(std::move(subjects)), isTestPass(isTestPass) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  models::TestSeriesData series;  // its logo and title head the screen
  std::vector<models::TestSeriesSubjectDataModel> subjects;
  bool isTestPass;

 private:
  engine::ViewRef _cardHeaderWidget() const;
};

class TestpassSubjectCard final : public engine::StatelessView {
 public:
  TestpassSubjectCard(std::string subjectLogo, std::string subjectName, std::function<void()> onTap)
      : subjectLogo(std::move(subjectLogo)), subjectName(std::move(subjectName)), onTap(std::move(onTap)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  std::string subjectLogo, subjectName;
  std::function<void()> onTap;
};

// The subjects shown: without "-1" when the test settings hide the uncategorised subject.
std::vector<models::TestSeriesSubjectDataModel> shownSubjects(std::vector<models::TestSeriesSubjectDataModel> subjects,
                                                              const std::optional<std::string>& showUncategorized);

}  // namespace app
