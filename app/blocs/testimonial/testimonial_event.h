#pragma once

#include <string>
#include <variant>

namespace app {

struct AddTestimonialEvent {
  std::string testimonial;  // as typed
  double rating = 0;        // 0 when no star was chosen
  bool operator==(const AddTestimonialEvent&) const = default;
};

using TestimonialEvent = std::variant<AddTestimonialEvent>;

}  // namespace app
