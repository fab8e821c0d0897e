#pragma once

#include <memory>
#include <string>

#include "app/blocs/omr_test/omr_test_event.h"
#include "engine/views/stateful_view.h"

namespace app {

// The instructions of an OMR test, agreed to before its question paper opens; a test without
// instructions opens its paper at once.
class OMRTestTerms final : public engine::StatefulView {
 public:
  OMRTestTerms(bool resume, bool reattempt, std::string termsUrl, std::string solutionUrl, OmrTestRef test)
      : resume(resume), reattempt(reattempt), termsUrl(std::move(termsUrl)), solutionUrl(std::move(solutionUrl)), test(std::move(test)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  bool resume;
  bool reattempt;
  std::string termsUrl;
  std::string solutionUrl;
  OmrTestRef test;
};

}  // namespace app
