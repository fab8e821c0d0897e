#pragma once

#include <string>

#include "app/models/tests/test_title_data.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "engine/views/stateless_view.h"

namespace app {

struct TestEndDrawerOptions {
  AttemptFrame frame{};
  std::string attemptMandatory{};  // "1": the tiles do not move
  std::string partialMarking{}, questionsUrl{}, questionsUrl2{};
  models::TestTitleData testTitleData{};
  std::string subjectId{}, testSeriesId{};
};

// The question palette: every section with its progress and counts and a tile per question, the
// way to submit the current section of a section-timed test, and "Submit Test".
class TestEndDrawer final : public engine::StatelessView, public TestEndDrawerOptions {
 public:
  explicit TestEndDrawer(TestEndDrawerOptions options) : TestEndDrawerOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// A section's questions by state: unattempted (1, or 0 untouched), answered (2), marked (3).
struct SectionCounts {
  int unattempted = 0, answered = 0, marked = 0;
  double progress() const {
    const int total = unattempted + answered + marked;
    return total == 0 ? 0.0 : static_cast<double>(answered + marked) / total;
  }
};
SectionCounts countSection(const models::TestAnswerSection& section);

}  // namespace app
