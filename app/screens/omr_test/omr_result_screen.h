#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

// A 30-wide picture, a label and its value: the rows of the result and of the submit sheet.
engine::ViewRef omrDetailRow(const char* image, const char* label, std::string value);

// The outcome of a submitted OMR test, worked out on the device from the sheet and the answer
// key stored when the test was started.
class OmrResultScreen final : public engine::StatefulView {
 public:
  explicit OmrResultScreen(models::TestOmrModel test) : test(std::move(test)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  models::TestOmrModel test;
};

// The score, time taken, accuracy, counts and the solutions the test allows.
class OmrResultOverview final : public engine::StatelessView {
 public:
  OmrResultOverview(std::size_t correct, std::size_t incorrect, std::size_t unattempted, models::TestOmrModel test)
      : correct(correct), incorrect(incorrect), unattempted(unattempted), test(std::move(test)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  std::size_t correct, incorrect, unattempted;
  models::TestOmrModel test;
};

// One key row: its question number and the correct letter, behind a stripe of the tab's colour.
class OmrResultAttemptTile final : public engine::StatelessView {
 public:
  OmrResultAttemptTile(engine::Color color, models::TestOmrSolution row) : color(color), row(std::move(row)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  engine::Color color;
  models::TestOmrSolution row;
};

}  // namespace app
