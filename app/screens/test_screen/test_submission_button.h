#pragma once

#include <functional>

#include "engine/views/stateful_view.h"

namespace app {

struct TestSubmissionButtonOptions {
  std::function<void()> onConfirm{};
};

// "NO" and "YES" under the submission question. The first "YES" runs `onConfirm` and turns into
// "Submitting..." with "NO" gone; later taps do nothing, so one dialog submits once.
class TestSubmissionButton final : public engine::StatefulView, public TestSubmissionButtonOptions {
 public:
  explicit TestSubmissionButton(TestSubmissionButtonOptions options) : TestSubmissionButtonOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
