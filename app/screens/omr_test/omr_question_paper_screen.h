#pragma once

#include <memory>
#include <string>

#include "app/blocs/omr_test/omr_test_event.h"
#include "engine/views/stateful_view.h"

namespace app {

// An OMR attempt: the countdown over the question paper over the answer sheet, or the summary.
// Nothing leaves it but submitting (or, after a failure, the way back it then offers).
class OmrQuestionPaperScreen final : public engine::StatefulView {
 public:
  OmrQuestionPaperScreen(bool resume, bool reattempt, OmrTestRef test, std::string solutionUrl)
      : resume(resume), reattempt(reattempt), test(std::move(test)), solutionUrl(std::move(solutionUrl)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  bool resume;
  bool reattempt;
  OmrTestRef test;
  std::string solutionUrl;
};

}  // namespace app
