#pragma once

#include "app/models/community/testimonial_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The dashboard's testimonials: the "Testimonials" header with its add button when the
// configuration's TESTIMONIAL_DISPLAY is "1", and the carousel of the approved ones once the
// dashboard bloc has said `TestimonialsLoaded`.
class Testimonials final : public engine::StatelessView {
 public:
  static constexpr double portraitHeight = 210;
  static constexpr double landscapeHeight = 300;
  static constexpr double pageFraction = 0.95;

  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One testimonial: the writer's picture or first letter, name and stars, and up to five lines.
class TestimonialCard final : public engine::StatelessView {
 public:
  explicit TestimonialCard(models::TestimonialData testimonial) : testimonial(std::move(testimonial)) {}
  models::TestimonialData testimonial;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Five read-only stars of `size`, filled to `rating` (halves shown as half stars).
engine::ViewRef ratingStars(double rating, double size);

}  // namespace app
