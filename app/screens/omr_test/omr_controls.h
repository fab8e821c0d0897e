#pragma once

#include <cstddef>

#include "app/blocs/omr_test/omr_test_event.h"
#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

// The option bubbles of one question, "A" to the test's option count. Editable, a tap marks the
// letter; otherwise (the summary's rows) it opens the paper at that question.
class OMRTestOptionsBuilder final : public engine::StatelessView {
 public:
  OMRTestOptionsBuilder(std::size_t index, bool editable, OmrTestRef test)
      : index(index), editable(editable), test(std::move(test)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  std::size_t index;
  bool editable;
  OmrTestRef test;
};

// The answer sheet under the paper: the question's number, its bubbles and the moves.
class OMRControls final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// " --:--:--" unless the countdown is running, then its seconds as "HH:MM:SS".
engine::ViewRef omrTimeLeft(engine::TextStyle style);

}  // namespace app
