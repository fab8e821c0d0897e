#pragma once

#include "engine/views/stateful_view.h"

namespace app {

// The student's testimonial: whole stars (at least one once touched), the review and "Post".
// The form is kept on a failure and emptied after a successful post.
class WriteTestimonial final : public engine::StatefulView {
 public:
  static constexpr double starSize = 40;
  static constexpr double starGap = 4;

  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
