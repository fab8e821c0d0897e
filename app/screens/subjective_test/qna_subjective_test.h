#pragma once

#include <cstdint>
#include <string>

#include "app/models/tests/test_pdf_data.h"
#include "engine/views/stateful_view.h"

namespace app {

// A subjective test answered question by question, with a countdown of the test's minutes that
// only informs: the answers can be sent at any time.
class QnaSubjectiveTest final : public engine::StatefulView {
 public:
  explicit QnaSubjectiveTest(models::TestPDFData test) : test(std::move(test)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  // "mm:ss" under an hour, "hh:mm:ss" from one hour on.
  static std::string _formatTime(std::int64_t seconds);
  models::TestPDFData test;
};

}  // namespace app
